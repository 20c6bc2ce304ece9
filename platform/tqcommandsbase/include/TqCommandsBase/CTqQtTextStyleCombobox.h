#pragma once
// The text-style box: the drawing's text styles; sets the selected texts' style or TEXTSTYLE.
// Made by the program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtTextStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtTextStyleCombobox(QWidget* parent, OdDbDatabase* database, bool);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
};
