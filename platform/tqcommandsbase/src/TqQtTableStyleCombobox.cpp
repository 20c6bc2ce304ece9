/*
 * Lists a drawing's table styles in a combo box and carries the chosen one to and from table
 * objects. Table styles live in a dictionary, so reading finds the entry name for the table's
 * style id and writing finds the id for a name.
 */
#include <TqCommandsBase/CTqQtTableStyleCombobox.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbTable.h>

CTqQtTableStyleCombobox::CTqQtTableStyleCombobox(QWidget* parent, OdDbDatabase* database, bool)
    : CTqQtComboBox(parent, database, L"CTABLESTYLE", L"TABLESTYLE")
{
    FollowDrawing();
}

std::vector<CTqQtComboBox::Entry> CTqQtTableStyleCombobox::ListEntries(OdDbDatabase* database) const
{
    if (database == nullptr)
        return {};
    // False asks not to create a missing dictionary, so filling the list leaves the drawing
    // unchanged.
    return DictionaryEntries(database->getTableStyleDictionaryId(false));
}

bool CTqQtTableStyleCombobox::ReadObject(const OdDbObject* object, QString& value) const
{
    const OdSmartPtr<OdDbTable> entity = OdDbTable::cast(object);
    if (entity.isNull())
        return false;
    value = DictionaryEntryName(entity->database()->getTableStyleDictionaryId(false), entity->tableStyle());
    return true;
}

bool CTqQtTableStyleCombobox::WriteObject(OdDbObject* object, const QString& value) const
{
    const OdSmartPtr<OdDbTable> entity = OdDbTable::cast(object);
    if (entity.isNull())
        return false;
    // An unknown name yields a null id and the table keeps its style.
    const OdDbObjectId id =
        DictionaryEntry(entity->database()->getTableStyleDictionaryId(false), value);
    if (id.isNull())
        return false;
    entity->setTableStyle(id);
    return true;
}
