#pragma once
// The dimension-style box: the drawing's dimension styles; sets the selected dimensions'
// style or DIMSTYLE.
// Made by the program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtDimStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtDimStyleCombobox(QWidget* parent, OdDbDatabase* database, bool);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
};
