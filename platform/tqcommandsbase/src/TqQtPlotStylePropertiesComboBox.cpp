/*
 * Offers a fixed table of plot style kinds in a combo box and applies the chosen kind to entities.
 * The table's names serve as both the shown text and the stored value, and writing maps a name
 * back to its kind.
 */
#include <TqCommandsBase/CTqQtPlotStylePropertiesComboBox.h>

#include <TqCommandsBase/TqPropertyValues.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbEnums.h>

CTqQtPlotStylePropertiesComboBox::CTqQtPlotStylePropertiesComboBox(bool, bool, QWidget* parent,
                                                                   OdDbDatabase* database, bool,
                                                                   CTqPropertyDescription*)
    : CTqQtComboBox(parent, database, L"CPLOTSTYLE", L"PLOTSTYLE")
{
    FollowDrawing();
}

// The drawing is ignored, so the list is the same with or without one.
std::vector<CTqQtComboBox::Entry> CTqQtPlotStylePropertiesComboBox::ListEntries(OdDbDatabase*) const
{
    std::vector<Entry> entries;
    for (const TqPlotStyleKind& kind : kTqPlotStyleKinds)
        entries.push_back({QLatin1String(kind.name), QLatin1String(kind.name)});
    return entries;
}

bool CTqQtPlotStylePropertiesComboBox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    // The name comes from the entity and not from the table, so it may be one the list does not
    // hold.
    const OdString name = entity->plotStyleName();
    value = QString::fromWCharArray(name.c_str(), name.getLength());
    return true;
}

bool CTqQtPlotStylePropertiesComboBox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    // Case is ignored in the match. A name outside the table falls through to false and leaves the
    // entity as it was.
    for (const TqPlotStyleKind& kind : kTqPlotStyleKinds)
        if (value.compare(QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
        {
            entity->setPlotStyleName(kind.type);
            return true;
        }
    return false;
}
