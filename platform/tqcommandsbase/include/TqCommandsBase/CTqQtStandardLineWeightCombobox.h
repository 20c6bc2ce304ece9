#pragma once
// The line-weight box: ByLayer, ByBlock, Default and the standard weights (hundredths
// of a millimetre); sets the selected objects' line weight or CELWEIGHT. Made by the
// program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtStandardLineWeightCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtStandardLineWeightCombobox(QWidget* parent, OdDbDatabase* database);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    QString EntryText(const QString& value) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
    OdResBufPtr VariableValue(const QString& value) const override;
};
