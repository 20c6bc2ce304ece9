#pragma once
// The colour box: ByLayer, ByBlock and the seven standard colours, plus the colour in
// use when it is another one; sets the selected objects' colour or CECOLOR. Made by the
// program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtStandardColorComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtStandardColorComboBox(QWidget* parent, OdDbDatabase* database, bool);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    QString EntryText(const QString& value) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
    OdResBufPtr VariableValue(const QString& value) const override;
    QString ReadVariable(OdDbDatabase* database) const override;
};
