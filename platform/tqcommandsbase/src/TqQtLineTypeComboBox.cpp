/*
 * Lists a drawing's linetypes in a combo box and carries the chosen one to and from entities.
 * Values are linetype names, so an id is turned into a name on reading and looked up again on
 * writing.
 */
#include <TqCommandsBase/CTqQtLineTypeComboBox.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>

CTqQtLineTypeComboBox::CTqQtLineTypeComboBox(QWidget* parent, OdDbDatabase* database, bool)
    : CTqQtComboBox(parent, database, L"CELTYPE", L"LINETYPE")
{
    // Comes last, when this class's own overrides are in force.
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtLineTypeComboBox::ListEntries(OdDbDatabase* database) const
{
    if (database == nullptr)
        return {};
    return TableEntries(database->getLinetypeTableId());
}

bool CTqQtLineTypeComboBox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    value = RecordName(entity->linetypeId());
    return true;
}

bool CTqQtLineTypeComboBox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object);
    if (entity.isNull())
        return false;
    // The lookup uses the entity's own drawing, because a record id from another drawing would not
    // fit it.
    const OdDbObjectId id = TableRecord(entity->database()->getLinetypeTableId(), value);
    if (id.isNull())
        return false;
    entity->setLinetype(id);
    return true;
}
