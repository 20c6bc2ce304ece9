/*
 * Gives access by name to the symbol tables and dictionaries of one drawing, and finds, walks,
 * creates, renames and removes their records. SetDatabase comes first: it fills the map from table
 * names to container ids that GetTableByName reads. The other calls mostly take such a container
 * id and try it as a symbol table or a dictionary. Walks keep a cursor per container between
 * calls, and FindRecord can place that cursor. Output ids are set to null at the start, so a
 * failed lookup does not leave an old id behind.
 */
#include "api/KSXTableUtils.h"

#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbGroup.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdDbUCSTableRecord.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdDb/OdDbXrecord.h>

namespace
{
const OdChar* const kTableUtilsAppData = L"APPDATA";

struct TableUtilsRecordClass
{
    const OdChar* table;
    // Stored as a function and called at lookup, so building this static table does not need the
    // class descriptors yet.
    OdRxClass* (*desc)();
};
// CCS and UCS are two names for the same record class, just as SetDatabase gives both the same
// table id; a name added here needs its container there too.
const TableUtilsRecordClass kTableUtilsRecordClasses[] = {
    {L"BLOCK", &OdDbBlockTableRecord::desc},     {L"LAYER", &OdDbLayerTableRecord::desc},
    {L"LTYPE", &OdDbLinetypeTableRecord::desc},  {L"STYLE", &OdDbTextStyleTableRecord::desc},
    {L"CCS", &OdDbUCSTableRecord::desc},         {L"UCS", &OdDbUCSTableRecord::desc},
    {L"VIEW", &OdDbViewTableRecord::desc},       {L"VPORT", &OdDbViewportTableRecord::desc},
    {L"APPID", &OdDbRegAppTableRecord::desc},    {L"DIMSTYLE", &OdDbDimStyleTableRecord::desc},
    {L"GROUP", &OdDbGroup::desc},                {L"LAYOUT", &OdDbLayout::desc},
    {L"APPDATA", &OdDbXrecord::desc},
};

// Null both when the id does not open and when the object is not a dictionary, so callers need one
// check.
OdDbDictionaryPtr tableUtilsDictionary(const OdDbObjectId& id, OdDb::OpenMode mode)
{
    return OdDbDictionary::cast(id.openObject(mode).get());
}

// Whether the object still belongs to an owner: one that is not erased and, when it
// is a dictionary, still holds the object under a key (a removed entry keeps its old
// owner's id but is free to go elsewhere).
bool tableUtilsIsOwned(const OdDbObjectId& object)
{
    // Opened even when erased, so that an erased object's owner is still examined.
    OdDbObjectPtr open = object.openObject(OdDb::kForRead, true);
    if (open.isNull() || open->ownerId().isNull())
        return false;
    // Opened without the erased flag: an erased owner comes back null and leaves the object free.
    OdDbObjectPtr owner = open->ownerId().openObject(OdDb::kForRead);
    if (owner.isNull())
        return false;
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(owner.get());
    // An owner that is not a dictionary counts as it stands. A dictionary must still list the
    // object, so one taken out by DeleteDictionaryRecord is free although its owner id remains.
    return dictionary.isNull() || dictionary->has(object);
}
} // namespace

// Orders names without regard to case, so "Layer" and "LAYER" are one key in a map using it.
bool CKSXTableUtils::string_compare::operator()(const OdString& a, const OdString& b) const
{
    return a.iCompare(b.c_str()) < 0;
}

// A null drawing leaves the former binding in place. A later drawing overwrites the id under each
// of the names.
void CKSXTableUtils::SetDatabase(OdDbDatabase* database)
{
    if (database == nullptr)
        return;
    m_database = database;
    // The argument true has the group and layout dictionaries made when the drawing lacks them.
    const std::pair<const OdChar*, OdDbObjectId> tables[] = {
        {L"BLOCK", database->getBlockTableId()},
        {L"LAYER", database->getLayerTableId()},
        {L"LTYPE", database->getLinetypeTableId()},
        {L"STYLE", database->getTextStyleTableId()},
        {L"CCS", database->getUCSTableId()},
        {L"UCS", database->getUCSTableId()},
        {L"VIEW", database->getViewTableId()},
        {L"VPORT", database->getViewportTableId()},
        {L"APPID", database->getRegAppTableId()},
        {L"DIMSTYLE", database->getDimStyleTableId()},
        {L"GROUP", database->getGroupDictionaryId(true)},
        {L"LAYOUT", database->getLayoutDictionaryId(true)},
    };
    for (const auto& [name, id] : tables)
        m_tables[OdString(name)] = id;

    OdDbObjectId appData;
    OdDbDictionaryPtr named =
        tableUtilsDictionary(database->getNamedObjectsDictionaryId(), OdDb::kForRead);
    if (!named.isNull())
    {
        appData = named->getAt(kTableUtilsAppData);
        // A missing entry and an entry that is not a dictionary both come here, and the fresh
        // dictionary takes the key.
        if (tableUtilsDictionary(appData, OdDb::kForRead).isNull())
        {
            // Part of binding the drawing, not an edit of the user's: U must not take
            // it back.
            const bool undoWasOff = database->isUndoRecordingDisabled();
            database->disableUndoRecording(true);
            OdDbDictionaryPtr fresh = OdDbDictionary::createObject();
            // The dictionary was opened for reading and is raised to writing only now, so binding
            // a drawing that already has the entry does not open it for change.
            named->upgradeOpen();
            appData = named->setAt(kTableUtilsAppData, fresh.get());
            // Puts back the state found before, so a caller that had switched undo recording off
            // keeps it off.
            database->disableUndoRecording(undoWasOff);
        }
    }
    // The id is null when the named objects dictionary did not open; GetTableByName then answers
    // failure for this name.
    m_tables[OdString(kTableUtilsAppData)] = appData;
}

int CKSXTableUtils::GetTableByName(const OdString& name, OdDbObjectId& id) const
{
    id = OdDbObjectId::kNull;
    if (m_database == nullptr)
        return tqres::kFailed;
    const auto found = m_tables.find(name);
    if (found != m_tables.end())
        id = found->second;
    // An unknown name and a known name with a null id give the same failure.
    return id.isNull() ? tqres::kFailed : tqres::kOk;
}

// Looks the name up in either kind of container. With setnext the container's cursor is replaced
// by one made at the found id, and the next FindNext call without rewind advances that cursor.
// This happens for a missing name as well, with the null id.
int CKSXTableUtils::FindRecord(const OdDbObjectId& container, const OdString& name,
                               OdDbObjectId& id, bool setnext)
{
    id = OdDbObjectId::kNull;
    OdDbObjectPtr object = container.openObject(OdDb::kForRead);
    if (object.isNull())
        return tqres::kFailed;
    if (OdDbSymbolTablePtr table = OdDbSymbolTable::cast(object.get()); !table.isNull())
    {
        // The argument false leaves erased records out, so an erased record's name counts as
        // missing.
        id = table->getAt(name, false);
        if (setnext)
            m_tableCursors[container] = SymbolCursor(container, id);
    }
    else if (OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get()); !dictionary.isNull())
    {
        id = dictionary->getAt(name);
        if (setnext)
            m_dictionaryCursors[container] = DictionaryCursor(container, id);
    }
    else
        return tqres::kFailed;
    return id.isNull() ? tqres::kFailed : tqres::kOk;
}

int CKSXTableUtils::RenameRecord(const OdDbObjectId& dictionary, const OdString& oldKey,
                                 const OdString& newKey) const
{
    OdDbDictionaryPtr open = tableUtilsDictionary(dictionary, OdDb::kForWrite);
    if (open.isNull())
        return tqres::kFailed;
    // A key that is missing, or a new key already taken, changes nothing.
    return open->setName(oldKey, newKey) ? tqres::kOk : tqres::kFailed;
}

// All refusals come before setAt, so a failed call leaves the dictionary's entries as they were. A
// key already in use is refused because setAt would replace its entry.
int CKSXTableUtils::AddDictionaryRecord(const OdDbObjectId& dictionary, const OdString& key,
                                        const OdDbObjectId& object) const
{
    OdDbDictionaryPtr open = tableUtilsDictionary(dictionary, OdDb::kForWrite);
    if (open.isNull() || open->has(key))
        return tqres::kFailed;
    // Taking an object that belongs somewhere else, the dictionary itself or one of
    // its owners would leave two owners or a loop in the saved drawing.
    if (tableUtilsIsOwned(object))
        return tqres::kFailed;
    // Climbs from the dictionary through its owners until an owner id is null. For a dictionary D
    // inside N, the object is compared with D, then N, then whatever owns N. Erased owners are
    // opened too, so the climb does not stop short at one.
    for (OdDbObjectId above = dictionary; !above.isNull();)
    {
        if (above == object)
            return tqres::kFailed;
        OdDbObjectPtr container = above.openObject(OdDb::kForRead, true);
        above = container.isNull() ? OdDbObjectId::kNull : container->ownerId();
    }
    // Opened for writing because setAt also makes the dictionary the object's owner.
    OdDbObjectPtr added = object.openObject(OdDb::kForWrite);
    if (added.isNull())
        return tqres::kFailed;
    open->setAt(key, added.get());
    return tqres::kOk;
}

int CKSXTableUtils::DeleteDictionaryRecord(const OdDbObjectId& dictionary, const OdString& key,
                                           OdDbObjectId& removed) const
{
    removed = OdDbObjectId::kNull;
    OdDbDictionaryPtr open = tableUtilsDictionary(dictionary, OdDb::kForWrite);
    if (open.isNull())
        return tqres::kFailed;
    // Takes out the entry and hands back the object's id; the object itself is not erased here, so
    // the caller can file it again with AddDictionaryRecord.
    removed = open->remove(key);
    return removed.isNull() ? tqres::kFailed : tqres::kOk;
}

// Moves the container's stored cursor and gives the record it lands on. The first call for a
// container starts at its first record whatever rewind says. Cursors are kept by container id, so
// walks of two tables can alternate, while two walks of the same table share one position.
template <class Cursor>
OdDbObjectId CKSXTableUtils::FindNextRecord(const OdDbObjectId& container, bool rewind,
                                            std::map<OdDbObjectId, Cursor>& cursors)
{
    const auto found = cursors.find(container);
    if (found != cursors.end())
    {
        if (rewind)
            found->second.rewind();
        else
            found->second.next();
        return found->second.current;
    }
    Cursor cursor(container, OdDbObjectId::kNull);
    cursor.rewind();
    cursors[container] = cursor;
    return cursor.current;
}

// A positive rewind starts over; 0 or a negative value moves on. In the block table, layout blocks
// are stepped over within the same call: with *Model_Space, *Paper_Space and DOOR in that order, a
// rewinding call returns DOOR.
OdDbObjectId CKSXTableUtils::FindNextSymbolRecord(const OdDbObjectId& table, int rewind)
{
    OdDbObjectId id = FindNextRecord(table, rewind > 0, m_tableCursors);
    if (m_database == nullptr || table != m_database->getBlockTableId())
        return id;
    // Model and paper space are layouts, not blocks a program walks.
    for (;;)
    {
        OdSmartPtr<OdDbBlockTableRecord> block =
            OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead).get());
        // The null id at the end of the table opens as null, so this test also ends the loop
        // there.
        if (block.isNull() || !block->isLayout())
            return id;
        // Has to pass false: repeating the caller's rewind would return to the first layout block
        // each time and not finish.
        id = FindNextRecord(table, false, m_tableCursors);
    }
}

// Compares with 0 so that a negative number moves on; passed as a bool, -1 would mean rewind. Both
// overloads share the same cursors.
OdDbObjectId CKSXTableUtils::FindNextDictionaryRecord(const OdDbObjectId& dictionary, int rewind)
{
    return FindNextRecord(dictionary, rewind > 0, m_dictionaryCursors);
}

OdDbObjectId CKSXTableUtils::FindNextDictionaryRecord(const OdDbObjectId& dictionary, bool rewind)
{
    return FindNextRecord(dictionary, rewind, m_dictionaryCursors);
}

// The table name chooses the class of the new record, while the container decides how it is
// stored. The two must fit: a symbol table given "GROUP" gets an object that is no symbol table
// record, and the call fails.
int CKSXTableUtils::CreateRecord(const OdDbObjectId& container, const OdString& tableName,
                                 const OdString& recordName, OdDbObjectId& id)
{
    id = OdDbObjectId::kNull;
    OdDbObjectPtr open = container.openObject(OdDb::kForWrite);
    OdRxClass* recordClass = nullptr;
    if (open.isNull() || GetRecordClassByTableName(tableName, recordClass) != tqres::kOk)
        return tqres::kFailed;
    // Null when no class is registered under that name.
    OdDbObjectPtr record = OdDbObject::cast(odrxCreateObject(recordClass->name()).get());
    if (record.isNull())
        return tqres::kFailed;
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(open.get());
    OdSmartPtr<OdDbSymbolTableRecord> symbol = OdDbSymbolTableRecord::cast(record.get());
    if (!table.isNull() && !symbol.isNull())
    {
        // Named before add, since a symbol table files its records by name.
        symbol->setName(recordName);
        id = table->add(symbol.get());
    }
    else if (OdDbDictionaryPtr dictionary = OdDbDictionary::cast(open.get()); !dictionary.isNull())
        id = dictionary->setAt(recordName, record.get());
    else
        return tqres::kFailed;
    return tqres::kOk;
}

// Uses an iterator of its own, so a walk in progress on the same table keeps its place. Erased
// records are skipped, but layout blocks are included, unlike in FindNextSymbolRecord.
int CKSXTableUtils::GetTableRecords(const OdDbObjectId& table, std::vector<OdDbObjectId>& ids)
{
    ids.clear();
    OdDbSymbolTablePtr open = OdDbSymbolTable::cast(table.openObject(OdDb::kForRead).get());
    if (open.isNull())
        return tqres::kFailed;
    for (OdDbSymbolTableIteratorPtr it = open->newIterator(true, true); !it->done(); it->step(true, true))
        ids.push_back(it->getRecordId());
    return tqres::kOk;
}

int CKSXTableUtils::GetNamedDictionaryId(OdDbObjectId& id) const
{
    id = OdDbObjectId::kNull;
    if (m_database == nullptr)
        return tqres::kFailed;
    id = m_database->getNamedObjectsDictionaryId();
    return tqres::kOk;
}

// For example, "CCS" gives the class of OdDbUCSTableRecord; a name not in the list gives failure
// and a null class.
int CKSXTableUtils::GetRecordClassByTableName(const OdString& tableName, OdRxClass*& recordClass)
{
    recordClass = nullptr;
    for (const TableUtilsRecordClass& entry : kTableUtilsRecordClasses)
    {
        if (tableName == entry.table)
        {
            recordClass = entry.desc();
            return tqres::kOk;
        }
    }
    return tqres::kFailed;
}
