/*
 * Lists a drawing's dimension styles in a combo box and carries the chosen one to and from
 * dimension objects. Values are style names: reading turns the dimension's style id into a name,
 * and writing looks the name up again in the dimension's own drawing.
 */
#include <TqCommandsBase/CTqQtDimStyleCombobox.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimension.h>

CTqQtDimStyleCombobox::CTqQtDimStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
    : CTqQtComboBox(parent, database, L"DIMSTYLE", L"DIMSTYLE")
{
    // Started here because the overrides below are not reachable while the base constructor runs.
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtDimStyleCombobox::ListEntries(OdDbDatabase* database) const
{
    if (database == nullptr)
        return {};
    return TableEntries(database->getDimStyleTableId());
}

bool CTqQtDimStyleCombobox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbDimension> entity = OdDbDimension::cast(object);
    if (entity.isNull())
        return false;
    value = RecordName(entity->dimensionStyle());
    return true;
}

bool CTqQtDimStyleCombobox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbDimension> entity = OdDbDimension::cast(object);
    if (entity.isNull())
        return false;
    // A name the dimension's drawing lacks ends in false with the dimension unchanged.
    const OdDbObjectId id = TableRecord(entity->database()->getDimStyleTableId(), value);
    if (id.isNull())
        return false;
    entity->setDimensionStyle(id);
    return true;
}
