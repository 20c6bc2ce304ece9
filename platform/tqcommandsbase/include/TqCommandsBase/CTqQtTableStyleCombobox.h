#pragma once
// The table-style box: sets CTABLESTYLE. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtTableStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtTableStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"CTABLESTYLE", {"Standard"})
    {
    }
};
