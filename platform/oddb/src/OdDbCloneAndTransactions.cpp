// Deep cloning, transactions and entity walking of a database.

#include "OdDbDatabaseImpl.h"

#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbDatabaseSummaryInfo.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbIdMapping.h>
#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbVertexOwner.h>
#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>

#include <algorithm>

namespace
{
// Tells the editor's reactors that a deep clone has ended.
void tellEndDeepClone(OdDbIdMapping& idMap)
{
    try
    {
        OdEditorImplPtr editor = odedEditor();
        if (!editor.isNull())
            editor->fire_endDeepClone(idMap);
    }
    catch (const OdError&)
    {
        // No editor before the library starts: nobody to tell.
    }
}

// Calls fn on every object reference among the object's items.
template <class Fn> void forEachIdItem(OdDbObject& object, Fn fn)
{
    OdDbDxfItems& items = object.itemsForUpdate();
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].kind() == OdDbDxfItem::kObjectId)
            fn(items.itemForUpdate(i));
    }
}
} // namespace

void OdDbIdMapping::assoc(const OdDbIdPair& pair)
{
    for (OdDbIdPair& p : m_pairs)
    {
        if (p.key() == pair.key())
        {
            p = pair;
            return;
        }
    }
    m_pairs.push_back(pair);
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const
{
    for (const OdDbIdPair& p : m_pairs)
    {
        if (p.key() == pair.key())
        {
            pair = p;
            return true;
        }
    }
    return false;
}

bool OdDbIdMapping::del(const OdDbObjectId& key)
{
    const auto it = std::find_if(m_pairs.begin(), m_pairs.end(),
                                 [&key](const OdDbIdPair& p) { return p.key() == key; });
    if (it == m_pairs.end())
        return false;
    m_pairs.erase(it);
    return true;
}

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& ownerId,
                                    OdDbIdMapping& idMap)
{
    OdDbObjectPtr owner = ownerId.openObject(OdDb::kForWrite);
    if (owner.isNull())
        throw OdError(eNullObjectId);
    OdDbDatabase* pDest = owner->database();
    idMap.setOrigDb(this);
    idMap.setDestDb(pDest);
    std::vector<OdDbObjectPtr> copies;
    for (const OdDbObjectId& id : ids)
    {
        OdDbObjectPtr src = id.openObject();
        if (src.isNull())
            continue;
        OdDbObjectPtr copy = OdDbObject::cast(src->clone().get());
        OdDbObjectId copyId;
        OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(owner.get());
        OdDbDictionaryPtr dict = OdDbDictionary::cast(owner.get());
        OdDbSymbolTablePtr table = OdDbSymbolTable::cast(owner.get());
        if (!btr.isNull() && copy->isKindOf(OdDbEntity::desc()))
            copyId = btr->appendOdDbEntity(OdDbEntity::cast(copy.get()).get());
        else if (!table.isNull() && copy->isKindOf(OdDbSymbolTableRecord::desc()))
            copyId = table->add(OdDbSymbolTableRecord::cast(copy.get()).get());
        else if (!dict.isNull())
        {
            OdDbDictionaryPtr srcOwner = OdDbDictionary::cast(src->ownerId().openObject().get());
            OdString name = srcOwner.isNull() ? OdString() : srcOwner->nameAt(id);
            if (name.isEmpty())
                name.format(L"*A%llX", (unsigned long long)OdUInt64(id.getHandle()));
            copyId = dict->setAt(name, copy.get());
        }
        else
            copyId = pDest->addOdDbObject(copy.get(), ownerId);
        idMap.assoc(OdDbIdPair(id, copyId, true, true));
        copies.push_back(copy);
    }
    // References among the copied objects point at the copies.
    for (OdDbObjectPtr& copy : copies)
    {
        forEachIdItem(*copy,
                      [&idMap](OdDbDxfItem& item)
                      {
                          OdDbIdPair pair{OdDbObjectId(item.id())};
                          if (idMap.compute(pair) && !pair.value().isNull())
                              item.setId(static_cast<OdDbStub*>(pair.value()));
                      });
    }
    copies.clear();
    tellEndDeepClone(idMap);
}

// Transactions

void OdDbDatabase::startTransaction()
{
    ++m_pImpl->transactionDepth;
}

int OdDbDatabase::numActiveTransactions() const
{
    return m_pImpl->transactionDepth;
}

void OdDbDatabase::noteTransactionWrite(OdDbObject* pObject)
{
    OdDbDatabaseImpl& d = *m_pImpl;
    OdDbStub* stub = static_cast<OdDbStub*>(pObject->objectId());
    if (d.transactionDepth == 0 || !stub || d.appendingTo == stub || d.transactionSnapshots.count(stub) ||
        std::find(d.transactionAdded.begin(), d.transactionAdded.end(), stub) !=
            d.transactionAdded.end())
        return;
    OdDbMemoryFilerPtr filer = OdDbMemoryFiler::createObject(this);
    pObject->writeSnapshot(filer.get());
    OdStreamBuf* s = filer->stream();
    std::vector<OdUInt8> bytes(static_cast<size_t>(s->length()));
    s->rewind();
    if (!bytes.empty())
        s->getBytes(bytes.data(), OdUInt32(bytes.size()));
    d.transactionSnapshots[stub] = std::move(bytes);
}

void OdDbDatabase::endTransaction()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    if (d.transactionDepth == 0)
        throw OdError(eNotApplicable);
    if (--d.transactionDepth == 0)
    {
        d.transactionSnapshots.clear();
        d.transactionAdded.clear();
    }
}

void OdDbDatabase::abortTransaction()
{
    OdDbDatabaseImpl& d = *m_pImpl;
    if (d.transactionDepth == 0)
        throw OdError(eNotApplicable);
    if (--d.transactionDepth > 0)
        return;
    auto snapshots = std::move(d.transactionSnapshots);
    auto added = std::move(d.transactionAdded);
    d.transactionSnapshots.clear();
    d.transactionAdded.clear();
    for (auto& [stub, bytes] : snapshots)
    {
        OdDbObjectPtr obj = OdDbObjectId(stub).openObject(OdDb::kForWrite, true);
        if (obj.isNull())
            continue;
        OdMemoryStreamPtr stream = OdMemoryStream::createNew();
        if (!bytes.empty())
            stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
        stream->rewind();
        OdDbMemoryFilerPtr filer = OdDbMemoryFiler::createObject(this, stream.get());
        obj->assertWriteEnabled();
        obj->readSnapshot(filer.get());
    }
    for (OdDbStub* stub : added)
    {
        OdDbObjectPtr obj = OdDbObjectId(stub).openObject(OdDb::kForWrite, true);
        if (!obj.isNull() && !obj->isErased())
            obj->erase();
    }
}

// Walking

namespace
{
// The first id from it on that is not erased; null when there is none.
template <class It> OdDbObjectId firstUnerased(It it, It end)
{
    for (; it != end; ++it)
    {
        if (!it->isErased())
            return *it;
    }
    return OdDbObjectId();
}

// The attributes of an INSERT or the vertices of an old-style polyline or mesh,
// with the SEQEND that closes them; empty for any other object.
struct EntNextSequence
{
    const std::vector<OdDbObjectId>* members = nullptr;
    OdDbObjectId sequenceEnd;

    explicit EntNextSequence(const OdDbObject* pObject)
    {
        if (const auto* insert = dynamic_cast<const OdDbBlockReference*>(pObject))
        {
            members = &insert->attributeIds();
            sequenceEnd = insert->sequenceEndId();
        }
        else if (const auto* owner = dynamic_cast<const OdDbVertexOwner*>(pObject))
        {
            members = &owner->vertexIds();
            sequenceEnd = owner->sequenceEndId();
        }
    }
    bool isSequence() const { return members != nullptr; }
    // The first member that is not erased, else the SEQEND (null when there is none).
    OdDbObjectId from(std::vector<OdDbObjectId>::const_iterator it) const
    {
        const OdDbObjectId member = firstUnerased(it, members->end());
        if (!member.isNull())
            return member;
        return sequenceEnd.isNull() || sequenceEnd.isErased() ? OdDbObjectId() : sequenceEnd;
    }
    OdDbObjectId first() const { return from(members->begin()); }
    OdDbObjectId after(const OdDbObjectId& member) const
    {
        auto it = std::find(members->begin(), members->end(), member);
        return it == members->end() ? OdDbObjectId() : from(++it);
    }
};

// The first entity of a block (a layout's or a definition's) that is not erased; null
// when there is none.
OdDbObjectId firstEntityOf(const OdDbObjectId& blockId)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull())
        return OdDbObjectId();
    const auto& ids = block->entityIds();
    return firstUnerased(ids.begin(), ids.end());
}

} // namespace

std::vector<OdDbObjectId> oddbLayoutBlockIds(OdDbDatabase* pDb)
{
    if (!pDb)
        return {};
    std::vector<OdDbObjectId> spaces{pDb->getModelSpaceId()};
    std::vector<std::pair<int, OdDbObjectId>> paper;
    OdDbDictionaryPtr layouts =
        OdDbDictionary::cast(pDb->getLayoutDictionaryId(false).openObject().get());
    if (!layouts.isNull())
        for (const auto& entry : layouts->entries())
        {
            OdDbLayoutPtr layout = OdDbLayout::cast(entry.second.openObject().get());
            if (layout.isNull())
                continue;
            const OdDbObjectId block = layout->getBlockTableRecordId();
            if (block.isNull() || block == spaces.front() ||
                std::any_of(paper.begin(), paper.end(),
                            [&](const auto& known) { return known.second == block; }))
                continue;
            paper.emplace_back(layout->getTabOrder(), block);
        }
    std::stable_sort(paper.begin(), paper.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : paper)
        spaces.push_back(entry.second);
    const OdDbObjectId paperSpace = pDb->getPaperSpaceId();
    if (!paperSpace.isNull() && std::find(spaces.begin(), spaces.end(), paperSpace) == spaces.end())
        spaces.push_back(paperSpace);
    return spaces;
}

OdDbObjectId oddbEntNext(const OdDbObjectId& id, OdDbDatabase* pDb)
{
    if (!pDb)
        return OdDbObjectId();
    if (id.isNull())
    {
        for (const OdDbObjectId& space : oddbLayoutBlockIds(pDb))
            if (const OdDbObjectId first = firstEntityOf(space); !first.isNull())
                return first;
        return OdDbObjectId();
    }
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
    if (object.isNull())
        return OdDbObjectId();
    // A block definition's BLOCK entity leads to the definition's first entity.
    if (object->isKindOf(OdDbBlockBegin::desc()))
    {
        OdDbBlockTableRecordPtr block =
            OdDbBlockTableRecord::cast(object->ownerId().openObject().get());
        if (block.isNull() || block->blockBeginId() != id)
            return OdDbObjectId();
        return firstEntityOf(block->objectId());
    }
    // The attributes or vertices of an entity and its SEQEND come before the next
    // main entity; from the SEQEND the walk goes on after the entity that owns it.
    OdDbObjectId main = id;
    OdDbObjectId owner = object->ownerId();
    {
        OdDbObjectPtr ownerObject = owner.openObject(OdDb::kForRead, true);
        const EntNextSequence inOwner(ownerObject.get());
        const EntNextSequence own(object.get());
        if (inOwner.isSequence())
        {
            main = owner;
            owner = ownerObject->ownerId();
            if (id != inOwner.sequenceEnd)
            {
                const OdDbObjectId next = inOwner.after(id);
                if (!next.isNull())
                    return next;
            }
        }
        else if (own.isSequence())
        {
            const OdDbObjectId next = own.first();
            if (!next.isNull())
                return next;
        }
    }
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.openObject().get());
    if (block.isNull())
        return OdDbObjectId();
    const auto& ids = block->entityIds();
    // A program walks the drawing one step after the other: the place found last
    // time is tried first, so that a walk over a big drawing does not search it
    // from the start at every step.
    thread_local std::size_t s_lastPlace = 0;
    auto it = s_lastPlace < ids.size() && ids[s_lastPlace] == main
                  ? ids.begin() + std::ptrdiff_t(s_lastPlace)
                  : std::find(ids.begin(), ids.end(), main);
    if (it == ids.end())
        return OdDbObjectId();
    const OdDbObjectId next = firstUnerased(++it, ids.end());
    if (!next.isNull())
    {
        s_lastPlace = std::size_t(std::find(it, ids.end(), next) - ids.begin());
        return next;
    }
    // A block definition ends with its last entity; a layout's walk goes on into the
    // layouts after it.
    const std::vector<OdDbObjectId> spaces = oddbLayoutBlockIds(pDb);
    auto space = std::find(spaces.begin(), spaces.end(), owner);
    if (space == spaces.end())
        return OdDbObjectId();
    for (++space; space != spaces.end(); ++space)
        if (const OdDbObjectId first = firstEntityOf(*space); !first.isNull())
            return first;
    return OdDbObjectId();
}

OdDbObjectId oddbEntLast(OdDbDatabase* pDb)
{
    if (!pDb)
        return OdDbObjectId();
    // Handles are handed out in sequence: the latest of the layouts' last entities is
    // the one made last, whichever layout it went to.
    OdDbObjectId last;
    for (const OdDbObjectId& space : oddbLayoutBlockIds(pDb))
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.openObject().get());
        if (block.isNull())
            continue;
        const auto& ids = block->entityIds();
        const OdDbObjectId candidate = firstUnerased(ids.rbegin(), ids.rend());
        if (!candidate.isNull() && (last.isNull() || last.getHandle() < candidate.getHandle()))
            last = candidate;
    }
    return last;
}

// Write-block

OdSmartPtr<OdDbDatabase> OdDbDatabase::wblock(const OdDbObjectIdArray& ids,
                                              const OdGePoint3d& basePoint)
{
    OdSmartPtr<OdDbDatabase> pDest = OdDbDatabase::cast(isA()->create().get());
    if (pDest.isNull())
        throw OdError(eNotApplicable);
    pDest->initialize(getMEASUREMENT());
    pDest->setHeaderVar(OdString(L"INSBASE"), {OdDbDxfItem(10, basePoint)});
    const bool wasDisabled = pDest->isUndoRecordingDisabled();
    pDest->disableUndoRecording(true);
    OdDbBlockTableRecordPtr ms =
        OdDbBlockTableRecord::cast(pDest->getModelSpaceId().openObject(OdDb::kForWrite).get());
    // Records named by the entities come along by name.
    auto copyRecord =
        [&](const OdDbObjectId& srcTable, const OdDbObjectId& destTable, const OdString& name)
    {
        OdDbSymbolTablePtr dest =
            OdDbSymbolTable::cast(destTable.openObject(OdDb::kForWrite).get());
        if (name.isEmpty() || dest->has(name))
            return;
        OdDbObjectPtr src = tableRecordId(srcTable, name).openObject();
        if (src.isNull())
            return;
        OdDbSymbolTableRecordPtr copy = OdDbSymbolTableRecord::cast(src->clone().get());
        dest->add(copy.get());
    };
    OdDbIdMapping idMap;
    idMap.setOrigDb(this);
    idMap.setDestDb(pDest);
    for (const OdDbObjectId& id : ids)
    {
        OdDbEntityPtr src = OdDbEntity::cast(id.openObject().get());
        if (src.isNull())
            continue;
        copyRecord(getLinetypeTableId(), pDest->getLinetypeTableId(), src->linetype());
        copyRecord(getLayerTableId(), pDest->getLayerTableId(), src->layer());
        OdDbEntityPtr copy = OdDbEntity::cast(src->clone().get());
        forEachIdItem(*copy, [](OdDbDxfItem& item) { item.setId(nullptr); });
        idMap.assoc(OdDbIdPair(id, ms->appendOdDbEntity(copy.get()), true, true));
    }
    ms.release();
    // Reactors may add to the new drawing (groups of the copies, for one), unrecorded.
    tellEndDeepClone(idMap);
    pDest->disableUndoRecording(wasDisabled);
    return pDest;
}

// Summary information

ODDB_RXIMPL_DEFINE_MEMBERS(OdDbDatabaseSummaryInfo, OdRxObject)

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb)
{
    if (!pDb)
        throw OdError(eInvalidInput);
    OdDbDatabaseSummaryInfoPtr info = OdDbDatabaseSummaryInfo::createObject();
    info->setDatabase(pDb);
    const OdString* s = pDb->impl()->summary;
    info->setTitle(s[0]);
    info->setSubject(s[1]);
    info->setAuthor(s[2]);
    info->setKeywords(s[3]);
    info->setComments(s[4]);
    info->setRevisionNumber(s[5]);
    info->setLastSavedBy(pDb->getLASTSAVEDBY());
    return info;
}

void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo)
{
    if (!pInfo || !pInfo->database())
        throw OdError(eInvalidInput);
    OdDbDatabase* pDb = pInfo->database();
    OdString* s = pDb->impl()->summary;
    s[0] = pInfo->getTitle();
    s[1] = pInfo->getSubject();
    s[2] = pInfo->getAuthor();
    s[3] = pInfo->getKeywords();
    s[4] = pInfo->getComments();
    s[5] = pInfo->getRevisionNumber();
    pDb->setHeaderVar(OdString(L"LASTSAVEDBY"), {OdDbDxfItem(1, pInfo->getLastSavedBy())});
}
