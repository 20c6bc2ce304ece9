#pragma once
// The table-style box: the drawing's table styles; sets the selected tables' style or
// CTABLESTYLE.
// Made by the program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtTableStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtTableStyleCombobox(QWidget* parent, OdDbDatabase* database, bool);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
};
