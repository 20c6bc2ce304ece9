#pragma once
// The colour box: sets CECOLOR. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtStandardColorComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtStandardColorComboBox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"CECOLOR",
                        {"ByLayer", "ByBlock", "1", "2", "3", "4", "5", "6", "7"})
    {
    }
};
