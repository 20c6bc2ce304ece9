#pragma once
// The layer box: sets CLAYER. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtDetailedLayerComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtDetailedLayerComboBox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"CLAYER", {"0"})
    {
    }
};
