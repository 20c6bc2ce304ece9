#pragma once
// The dimension-style box: sets DIMSTYLE. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtDimStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtDimStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"DIMSTYLE", {"Standard"})
    {
    }
};
