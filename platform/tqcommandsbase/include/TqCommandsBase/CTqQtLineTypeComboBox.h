#pragma once
// The line-type box: sets CELTYPE. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtLineTypeComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtLineTypeComboBox(QWidget* parent, OdDbDatabase* database, bool)
        : CTqQtComboBox(parent, database, L"CELTYPE", {"ByLayer", "ByBlock", "Continuous"})
    {
    }

    // An option of the box that the program switches on for tool bars.
    bool m_bShowOther = false;
};
