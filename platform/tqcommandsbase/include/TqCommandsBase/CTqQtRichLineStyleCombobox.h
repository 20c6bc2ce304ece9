#pragma once
// The multi-line style box: sets CMLSTYLE. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtRichLineStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtRichLineStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"CMLSTYLE", {"Standard"})
    {
    }
};
