/*
 * Keeps the records of a drawing's tables and ties a record's name to the objects that use it. The
 * id list, in stored order, is what counts; a name index and an id set are built from it on
 * demand. Lookups try the index, check the hit against the record's present name and fall back to
 * scanning the list, so a rename need not touch the index. A rename goes from the record to its
 * owning table for a duplicate check, then through the drawing's objects, which hold names and not
 * ids. Iterators walk their own copy of the list.
 */
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTable.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDimension.h>
#include <OdDb/OdDbDimStyleTable.h>
#include <OdDb/OdDbDwgFiler.h>
#include <OdDb/OdDbDxfFiler.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbLayerTable.h>
#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbLinetypeTable.h>
#include <OdDb/OdDbRegAppTable.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTextStyleTable.h>
#include <OdDb/OdDbUCSTable.h>
#include <OdDb/OdDbViewTable.h>
#include <OdDb/OdDbViewportTable.h>
#include <OdRoot/OdError.h>

#include "FoldedName.h"

#include <algorithm>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
ODDB_RXIMPL_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject)
ODDB_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable, L"TABLE")
#define ODDB_SYMBOL_TABLE(Table, Record, dxfName)                                                  \
    ODDB_DEFINE_MEMBERS(Table, OdDbSymbolTable, L"TABLE")
#include "SymbolTableClasses.def"
#undef ODDB_SYMBOL_TABLE

// Table

OdDbSymbolTable::OdDbSymbolTable()
{
    appendSubclassMarker(kMarker);
}

OdString OdDbSymbolTable::tableName() const
{
    return OdString();
}

namespace
{
using oddb::internal::foldedName;

// Opens erased records too, as a lookup that asks for erased ones must read their names. An id
// that leads to no symbol table record gives an empty name.
OdString recordName(const OdDbObjectId& id)
{
    OdDbSymbolTableRecordPtr rec =
        OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
    return rec.isNull() ? OdString() : rec->getName();
}
} // namespace

// Rebuilds the index from the list, leaving out erased and nameless records. Restoring a record or
// changing its name later does not update the index; getAt notices and calls this again.
void OdDbSymbolTable::indexNames() const
{
    m_byName.clear();
    m_byName.reserve(m_records.size());
    for (const OdDbObjectId& id : m_records)
    {
        if (id.isErased())
            continue;
        const OdString name = recordName(id);
        if (!name.isEmpty())
            m_byName.emplace(foldedName(name), id);
    }
    m_byNameMade = true;
}

// Trusts no hit without checking it. After "A" is renamed "B", the key of "A" still leads to the
// record, but its present name no longer matches, so the answer is null and the caller has to
// scan. A null result therefore does not prove that the name is absent.
OdDbObjectId OdDbSymbolTable::indexedRecord(const std::wstring& folded, const OdString& name) const
{
    if (!m_byNameMade)
        indexNames();
    const auto found = m_byName.find(folded);
    if (found == m_byName.end() || found->second.isErased() ||
        recordName(found->second).iCompare(name) != 0)
        return OdDbObjectId();
    return found->second;
}

// With getErased the index is passed over, since it is built without erased records. The scan then
// returns the first match in list order, which may be an erased record standing before a live one
// of the same name.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const
{
    if (!getErased)
    {
        const std::wstring folded = foldedName(name);
        const OdDbObjectId indexed = indexedRecord(folded, name);
        if (!indexed.isNull())
            return indexed;
    }
    for (const OdDbObjectId& id : m_records)
    {
        if (id.isErased() && !getErased)
            continue;
        if (recordName(id).iCompare(name) == 0)
        {
            // Found only by the scan: the index is behind a rename or a restore.
            if (!getErased)
                indexNames();
            return id;
        }
    }
    return OdDbObjectId();
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode,
                                                bool getErased) const
{
    return OdDbSymbolTableRecord::cast(getAt(name, getErased).openObject(mode, getErased).get());
}

bool OdDbSymbolTable::has(const OdString& name) const
{
    return !getAt(name).isNull();
}

// An erased record counts as absent although its id stays in the list.
bool OdDbSymbolTable::has(const OdDbObjectId& id) const
{
    return std::find(m_records.begin(), m_records.end(), id) != m_records.end() && !id.isErased();
}

// The name is checked against live records only, so the name of an erased record can be used
// again. An empty name is refused with the same error as a duplicate. All the checks come before
// the list is touched, so a refused record leaves the table as it was.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* pRecord)
{
    if (!pRecord)
        throw OdError(eInvalidInput);
    const OdString name = pRecord->getName();
    if (name.isEmpty() || has(name))
        throw OdError(eDuplicateRecordName);
    assertWriteEnabled();
    OdDbObjectId id = pRecord->objectId();
    // A record without an id is new and gets one from the database with this table as owner; one
    // that has an id is already an object and only changes owner.
    if (id.isNull())
    {
        if (!database())
            throw OdError(eNotApplicable);
        id = database()->addOdDbObject(pRecord, objectId());
    }
    else
    {
        pRecord->setOwnerId(objectId());
    }
    m_records.push_back(id);
    // Once made, the set must hold every id of the list, or attachRecordId would take this record
    // for a new one and list it twice.
    if (m_recordSetMade)
        m_recordSet.insert(id);
    if (m_byNameMade)
        m_byName.emplace(foldedName(name), id);
    return id;
}

// Lists an id without opening its record: unlike add, it neither compares names nor sets the
// owner. An id already listed is ignored.
void OdDbSymbolTable::attachRecordId(const OdDbObjectId& id)
{
    // Small tables, the most, are searched: a set costs more than it saves there.
    constexpr size_t kSearched = 64;
    // The set is made by the first call that finds 64 records; with 63 the list is still searched.
    if (!m_recordSetMade && m_records.size() >= kSearched)
    {
        m_recordSet.reserve(m_records.size() * 2);
        for (const OdDbObjectId& record : m_records)
            m_recordSet.insert(record);
        m_recordSetMade = true;
    }
    // The insert both tests and records the id, so the set stays level with the push_back below.
    const bool known = m_recordSetMade
                           ? !m_recordSet.insert(id).second
                           : std::find(m_records.begin(), m_records.end(), id) != m_records.end();
    if (known)
        return;
    m_records.push_back(id);
    // The name of the new record is not read here, so the index is dropped and the next lookup
    // that needs it builds it afresh.
    m_byNameMade = false;
}

// The iterator gets a copy of the ids, so records added afterwards are not visited and cannot
// disturb the walk.
OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const
{
    OdDbSymbolTableIteratorPtr it = OdDbSymbolTableIterator::createObject();
    it->setIds(m_records, atBeginning);
    it->start(atBeginning, skipDeleted);
    return it;
}

void OdDbSymbolTable::dxfOut(OdDbDxfFiler* pFiler) const
{
    // Tables name themselves before the handle.
    pFiler->wrString(0, OdString(L"TABLE"));
    pFiler->wrString(2, tableName());
    pFiler->wrHandle(5, getDbHandle());
    if (pFiler->dwgVersion() >= OdDb::kDHL_1012)
        pFiler->wrObjectId(330, ownerId());
    OdDbDxfItems filtered;
    for (const OdDbDxfItem& item : items())
    {
        // The table's name is already written above, so a leading name item would repeat it. A
        // code 2 that follows any kept item goes through.
        if (item.code() == 2 && filtered.empty())
            continue;
        // The stored count may be out of date, so the live records are counted instead: five
        // records with two erased give 3.
        if (item.code() == 70 && item.kind() == OdDbDxfItem::kInteger)
        {
            OdInt64 live = 0;
            for (const OdDbObjectId& id : m_records)
                live += id.isErased() ? 0 : 1;
            filtered.push_back(OdDbDxfItem(70, live));
            continue;
        }
        filtered.push_back(item);
    }
    bool wroteCount = false;
    for (const OdDbDxfItem& item : filtered)
    {
        // Older formats get no subclass markers, just as they get no owner above.
        if (item.code() == 100 && pFiler->dwgVersion() < OdDb::kDHL_1012)
            continue;
        wroteCount = wroteCount || item.code() == 70;
        pFiler->wrItem(item);
    }
    // A table whose items carry no count still has to state one, so it is written last.
    if (!wroteCount)
    {
        OdInt16 live = 0;
        for (const OdDbObjectId& id : m_records)
            live += id.isErased() ? 0 : 1;
        pFiler->wrInt16(70, live);
    }
}

// Erased records are written as well, so this count can be higher than the one dxfOut gives.
// dwgInFields reads the same order: base fields, count, ids.
void OdDbSymbolTable::dwgOutFields(OdDbDwgFiler* pFiler) const
{
    OdDbObject::dwgOutFields(pFiler);
    pFiler->wrInt32(OdInt32(m_records.size()));
    for (const OdDbObjectId& id : m_records)
        pFiler->wrHardOwnershipId(id);
}

OdResult OdDbSymbolTable::dwgInFields(OdDbDwgFiler* pFiler)
{
    OdDbObject::dwgInFields(pFiler);
    const OdInt32 n = pFiler->rdInt32();
    // Index and set describe the old list and are dropped with it; a set left marked as made would
    // miss the ids read below.
    m_records.clear();
    m_byNameMade = false;
    m_recordSet.clear();
    m_recordSetMade = false;
    for (OdInt32 i = 0; i < n; ++i)
        m_records.push_back(pFiler->rdHardOwnershipId());
    return eOk;
}

// Record

OdDbSymbolTableRecord::OdDbSymbolTableRecord()
{
    appendSubclassMarker(kMarker);
}

const OdChar* OdDbSymbolTableRecord::recordMarker() const
{
    return kMarker;
}

OdString OdDbSymbolTableRecord::getName() const
{
    return fieldString(nameField());
}

namespace
{
// Objects name the records they use by their names here (an entity its layer and line
// type, a text its style, a block reference its block, a dimension its style, a layer
// its line type), so a renamed record is renamed in every object that names it, erased
// ones too.
struct NamedReference
{
    // A getter and not an id, because each database has its own tables; renameReferences compares
    // the result with the renamed record's table.
    OdDbObjectId (OdDbDatabase::*table)() const;
    OdRxClass* (*kind)();
    int code;
};

// The match is by isKindOf, so derived classes are covered. Line types need two rows because
// layers are not entities.
const NamedReference kNamedReferences[] = {
    {&OdDbDatabase::getLayerTableId, &OdDbEntity::desc, 8},
    {&OdDbDatabase::getLinetypeTableId, &OdDbEntity::desc, 6},
    {&OdDbDatabase::getLinetypeTableId, &OdDbLayerTableRecord::desc, 6},
    {&OdDbDatabase::getTextStyleTableId, &OdDbText::desc, 7},
    {&OdDbDatabase::getTextStyleTableId, &OdDbMText::desc, 7},
    {&OdDbDatabase::getBlockTableId, &OdDbBlockReference::desc, 2},
    {&OdDbDatabase::getDimStyleTableId, &OdDbDimension::desc, 3},
};

// Visits each handle below the seed and replaces the old name, compared without regard to case, in
// the items whose class and code match a row for this table.
void renameReferences(OdDbDatabase* database, const OdDbObjectId& tableId, const OdString& from,
                      const OdString& to)
{
    std::vector<const NamedReference*> uses;
    for (const NamedReference& use : kNamedReferences)
        if ((database->*use.table)() == tableId)
            uses.push_back(&use);
    // Tables that no row mentions, such as the view table, are spared the walk through the whole
    // drawing.
    if (uses.empty())
        return;
    const OdUInt64 seed = OdUInt64(database->handseed());
    for (OdUInt64 handle = 1; handle < seed; ++handle)
    {
        const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(handle));
        if (id.isNull())
            continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
        if (object.isNull())
            continue;
        for (const NamedReference* use : uses)
        {
            if (!object->isKindOf(use->kind()))
                continue;
            OdDbDxfItems items = object->items();
            bool renamed = false;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].code() == use->code && items[i].text().iCompare(from) == 0)
                {
                    items.set(i, OdDbDxfItem(use->code, to));
                    renamed = true;
                }
            if (!renamed)
                continue;
            // Only an object whose items changed is opened for writing, and one already open that
            // way is left as it is.
            if (!object->isWriteEnabled())
                object->upgradeOpen();
            object->setItems(items);
        }
    }
}
} // namespace

// A record not yet in a table has no owner, so only the empty name is refused here and add makes
// the duplicate check. The checks throw before anything changes.
void OdDbSymbolTableRecord::setName(const OdString& name)
{
    if (name.isEmpty())
        throw OdError(eInvalidInput);
    const OdString former = getName();
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject().get());
    OdDbDatabase* drawing = database();
    if (!table.isNull())
    {
        const OdDbObjectId other = table->getAt(name);
        // The record may find itself: changing "walls" to "Walls" is a rename and not a duplicate.
        if (!other.isNull() && other != objectId())
            throw OdError(eDuplicateRecordName);
        // Every drawing has its layer "0".
        if (drawing != nullptr && table->objectId() == drawing->getLayerTableId() &&
            former.iCompare(L"0") == 0 && name.iCompare(L"0") != 0)
            throw OdError(eInvalidInput);
    }
    // Asked before the name changes, because CLAYER is a header value that names its layer and may
    // not lead to this record afterwards.
    const bool currentLayer = drawing != nullptr && !table.isNull() &&
                              table->objectId() == drawing->getLayerTableId() &&
                              drawing->getCLAYER() == objectId();
    setFieldString(nameField(), name);
    if (!table.isNull() && drawing != nullptr && !former.isEmpty() && former != name)
        renameReferences(drawing, table->objectId(), former, name);
    if (currentLayer)
        drawing->setCLAYER(objectId());
}

OdResult OdDbSymbolTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
    // Read before the base call, which may replace the name along with the other fields.
    const OdString former = isDBRO() ? getName() : OdString();
    const OdResult result = OdDbObject::dxfInFields(pFiler);
    const OdString given = getName();
    if (result != eOk || former.isEmpty() || given == former)
        return result;
    // A list that gives the record another name renames it: checked as a rename, and
    // taken over by everything that names the record.
    setFieldString(nameField(), former);
    // With the former name put back, setName sees the real change and updates the references;
    // otherwise old and new would look equal. If it throws, the former name stays. A list without
    // a name keeps the former one.
    setName(given.isEmpty() ? former : given);
    return result;
}

OdInt16 OdDbSymbolTableRecord::flags() const
{
    return OdInt16(fieldInt(flagsField()));
}

void OdDbSymbolTableRecord::setFlags(OdInt16 flags)
{
    setFieldInt(flagsField(), flags);
}

// Decided by the name alone, as in "Plan|Walls"; the flags are not consulted.
bool OdDbSymbolTableRecord::isDependent() const
{
    return getName().find(L'|') >= 0;
}

bool OdDbSymbolTableRecord::isResolved() const
{
    return (flags() & 0x20) != 0;
}

// Iterator

void OdDbSymbolTableIterator::setIds(std::vector<OdDbObjectId> ids, bool atBeginning)
{
    m_ids = std::move(ids);
    m_index = atBeginning ? 0 : long(m_ids.size()) - 1;
}

// On an empty list the index becomes 0 or -1, and done holds for both.
void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
    m_index = atBeginning ? 0 : long(m_ids.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool OdDbSymbolTableIterator::done() const
{
    return m_index < 0 || m_index >= long(m_ids.size());
}

// Moves only while the current record is erased, in the direction of travel, and stops past either
// end.
void OdDbSymbolTableIterator::skip(bool forward, bool skipDeleted)
{
    while (skipDeleted && !done() && m_ids[size_t(m_index)].isErased())
        m_index += forward ? 1 : -1;
}

void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
    // A finished walk stays finished: stepping back from the end does nothing, and only start,
    // setIds or seek makes the position valid again.
    if (done())
        return;
    m_index += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const
{
    return done() ? OdDbObjectId() : m_ids[size_t(m_index)];
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode,
                                                            bool openErased) const
{
    return OdDbSymbolTableRecord::cast(getRecordId().openObject(mode, openErased).get());
}

// An erased record can be sought too. When the id is not found, the position stays where it was.
bool OdDbSymbolTableIterator::seek(const OdDbObjectId& id)
{
    for (size_t i = 0; i < m_ids.size(); ++i)
    {
        if (m_ids[i] == id)
        {
            m_index = long(i);
            return true;
        }
    }
    return false;
}
