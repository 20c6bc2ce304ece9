(princ "Größe ✓") 'Straße
