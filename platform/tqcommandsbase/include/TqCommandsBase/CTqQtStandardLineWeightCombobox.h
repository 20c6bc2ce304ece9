#pragma once
// The line-weight box: sets CELWEIGHT (hundredths of a millimetre). Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtStandardLineWeightCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtStandardLineWeightCombobox(QWidget* parent, OdDbDatabase* database)
        : CTqQtComboBox(parent, database, L"CELWEIGHT",
                        {"-1", "-2", "-3", "0", "25", "50", "100", "200"})
    {
    }
};
