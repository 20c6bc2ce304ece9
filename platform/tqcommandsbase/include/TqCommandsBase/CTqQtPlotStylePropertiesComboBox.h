#pragma once
// The plot-style box: ByLayer, ByBlock and the drawing's default style "Normal"; sets
// the selected objects' plot style or CPLOTSTYLE. Made by the program's command
// definitions for a property tool bar; its Qt parent owns it.

#include <TqCommandsBase/CTqQtComboBox.h>

class CTqPropertyDescription;

class CTqQtPlotStylePropertiesComboBox : public CTqQtComboBox
{
    Q_OBJECT

public:
    CTqQtPlotStylePropertiesComboBox(bool, bool, QWidget* parent, OdDbDatabase* database, bool,
                                     CTqPropertyDescription*);

protected:
    std::vector<Entry> ListEntries(OdDbDatabase* database) const override;
    bool ReadObject(const OdDbObject* object, QString& value) const override;
    bool WriteObject(OdDbObject* object, const QString& value) const override;
};
