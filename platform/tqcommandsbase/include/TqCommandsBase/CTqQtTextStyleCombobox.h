#pragma once
// The text-style box: sets TEXTSTYLE. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtTextStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtTextStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"TEXTSTYLE", {"Standard"})
    {
    }
};
