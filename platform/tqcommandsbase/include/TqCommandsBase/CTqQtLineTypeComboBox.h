#pragma once
// The line-type box: the drawing's line types; sets the selected objects' line type or CELTYPE.
// Made by the program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtLineTypeComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtLineTypeComboBox(QWidget* parent, OdDbDatabase* database, bool);

    // Switched on for tool bars: the box also offers line types not yet loaded. The
    // stand-in has no line-type files, so it lists the drawing's.
    bool m_bShowOther = false;

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
};
