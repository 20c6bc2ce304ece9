#pragma once
// The plot-style box: sets CPLOTSTYLE. Made by the program's command definitions for a
// property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqPropertyDescription;

class CTqQtPlotStylePropertiesComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtPlotStylePropertiesComboBox(bool, bool, QWidget* parent, OdDbDatabase* database, bool,
                                     CTqPropertyDescription*)
        : CTqQtComboBox(parent, database, L"CPLOTSTYLE", {"ByLayer", "ByBlock", "Normal"})
    {
    }
};
