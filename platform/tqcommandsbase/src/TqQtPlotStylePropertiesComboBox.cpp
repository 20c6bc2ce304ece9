#include <TqCommandsBase/CTqQtPlotStylePropertiesComboBox.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbEnums.h>

namespace
{
// The names the drawing gives the three kinds of plot style an object can have.
struct PlotStyleComboKind
{
    const char* name;
    OdDb::PlotStyleNameType type;
};
const PlotStyleComboKind kPlotStyleComboKinds[] = {
    {"ByLayer", OdDb::kPlotStyleNameByLayer},
    {"ByBlock", OdDb::kPlotStyleNameByBlock},
    {"Normal", OdDb::kPlotStyleNameIsDictDefault},
};
} // namespace

CTqQtPlotStylePropertiesComboBox::CTqQtPlotStylePropertiesComboBox(bool, bool, QWidget* parent,
                                                                   OdDbDatabase* database, bool,
                                                                   CTqPropertyDescription*)
    : CTqQtComboBox(parent, database, L"CPLOTSTYLE", L"PLOTSTYLE")
{
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtPlotStylePropertiesComboBox::ListEntries(OdDbDatabase*) const
{
    std::vector<Entry> entries;
    for (const PlotStyleComboKind& kind : kPlotStyleComboKinds)
        entries.push_back({QLatin1String(kind.name), QLatin1String(kind.name)});
    return entries;
}

bool CTqQtPlotStylePropertiesComboBox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    const OdString name = entity->plotStyleName();
    value = QString::fromWCharArray(name.c_str(), name.getLength());
    return true;
}

bool CTqQtPlotStylePropertiesComboBox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    for (const PlotStyleComboKind& kind : kPlotStyleComboKinds)
        if (value.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
        {
            entity->setPlotStyleName(kind.type);
            return true;
        }
    return false;
}
