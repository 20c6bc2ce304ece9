#pragma once
// The multi-line style box: the drawing's multi-line styles; sets the selected multi-lines'
// style or CMLSTYLE.
// Made by the program's command definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqQtRichLineStyleCombobox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtRichLineStyleCombobox(QWidget* parent, OdDbDatabase* database, bool);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
    // CMLSTYLE is a header value of the drawing, not one of its dictionary's variables.
    QString ReadVariable(OdDbDatabase* database) const override;
    bool WriteVariable(OdDbDatabase* database, const QString& value) const override;
};
