// Copies of complex entities: the parts a copy owns are made when it joins a drawing,
// since only then can they have handles of their own.

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbVertexOwner.h>

#include <algorithm>
#include <vector>

struct OdDbEntity::PartsToCopy
{
    std::vector<OdDbObjectId> parts;
    OdDbObjectId sequenceEnd;
    // The source as it was when copied, outside any drawing: the parts are moved
    // through it, since how a part follows depends on its owner (a 2D polyline's
    // vertices lie in the polyline's plane).
    OdDbObjectPtr frame;
    // Held so that the parts can still be read when the copy joins another drawing.
    OdDbDatabasePtr sourceDb;
    OdGeMatrix3d move;
    bool moved = false;
};

namespace
{
bool listedParts(const OdDbObject* pObject, std::vector<OdDbObjectId>& parts,
                 OdDbObjectId& sequenceEnd)
{
    if (const auto* pOwner = dynamic_cast<const OdDbVertexOwner*>(pObject))
    {
        parts = pOwner->vertexIds();
        sequenceEnd = pOwner->sequenceEndId();
        return true;
    }
    if (const auto* pReference = dynamic_cast<const OdDbBlockReference*>(pObject))
    {
        parts = pReference->attributeIds();
        sequenceEnd = pReference->sequenceEndId();
        return true;
    }
    return false;
}

void attachParts(OdDbObject* pObject, const std::vector<OdDbObjectId>& parts,
                 const OdDbObjectId& sequenceEnd)
{
    if (auto* pOwner = dynamic_cast<OdDbVertexOwner*>(pObject))
    {
        for (const OdDbObjectId& id : parts)
            pOwner->attachVertexId(id);
        pOwner->setSequenceEndId(sequenceEnd);
    }
    else if (auto* pReference = dynamic_cast<OdDbBlockReference*>(pObject))
    {
        for (const OdDbObjectId& id : parts)
            pReference->attachAttributeId(id);
        pReference->setSequenceEndId(sequenceEnd);
    }
}
} // namespace

OdRxObjectPtr OdDbEntity::clone() const
{
    OdRxObjectPtr copy = OdDbObject::clone();
    auto* pCopy = dynamic_cast<OdDbEntity*>(copy.get());
    if (pCopy == nullptr)
        return copy;
    // A copy of a copy not yet added takes the same parts from the same source.
    if (m_partsToCopy)
    {
        pCopy->m_partsToCopy = std::make_shared<PartsToCopy>(*m_partsToCopy);
        return copy;
    }
    auto pending = std::make_shared<PartsToCopy>();
    if (!listedParts(this, pending->parts, pending->sequenceEnd))
        return copy;
    pending->parts.erase(std::remove_if(pending->parts.begin(), pending->parts.end(),
                                        [](const OdDbObjectId& id)
                                        { return id.isNull() || id.isErased(); }),
                         pending->parts.end());
    if (!pending->sequenceEnd.isNull() && pending->sequenceEnd.isErased())
        pending->sequenceEnd = OdDbObjectId();
    if (pending->parts.empty() && pending->sequenceEnd.isNull())
        return copy;
    pending->frame = OdDbObject::cast(OdDbObject::clone().get());
    pending->sourceDb = database();
    pCopy->m_partsToCopy = pending;
    return copy;
}

void OdDbEntity::notePartsMoved(const OdGeMatrix3d& xform)
{
    if (!m_partsToCopy)
        return;
    m_partsToCopy->move = xform * m_partsToCopy->move;
    m_partsToCopy->moved = true;
}

void OdDbEntity::setOwnerId(OdDbObjectId ownerId)
{
    OdDbObject::setOwnerId(ownerId);
    if (m_partsToCopy && !ownerId.isNull() && database() != nullptr)
        copyPartsOfItsOwn();
}

void OdDbEntity::copyPartsOfItsOwn()
{
    const std::shared_ptr<PartsToCopy> pending = std::move(m_partsToCopy);
    m_partsToCopy.reset();
    OdDbDatabase* pDb = database();
    const auto copyPart = [this, pDb](const OdDbObjectId& sourceId) -> OdDbObjectId
    {
        if (sourceId.isNull() || sourceId.isErased())
            return OdDbObjectId();
        OdDbObjectPtr source = sourceId.openObject(OdDb::kForRead);
        if (source.isNull())
            return OdDbObjectId();
        OdDbObjectPtr part = OdDbObject::cast(source->clone().get());
        if (part.isNull())
            return OdDbObjectId();
        // References into another drawing mean nothing here.
        if (sourceId.database() != pDb)
        {
            OdDbDxfItems& items = part->itemsForUpdate();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].kind() == OdDbDxfItem::kObjectId)
                    items.itemForUpdate(i).setId(nullptr);
        }
        // Each is added as its own step of the same change: undoing the copy takes
        // them away with it.
        return pDb->addOdDbObject(part.get(), objectId());
    };
    std::vector<OdDbObjectId> parts;
    for (const OdDbObjectId& sourceId : pending->parts)
    {
        const OdDbObjectId id = copyPart(sourceId);
        if (!id.isNull())
            parts.push_back(id);
    }
    const OdDbObjectId sequenceEnd = copyPart(pending->sequenceEnd);
    if (pending->moved && !pending->frame.isNull())
    {
        // The parts follow the moves the copy made before they existed.
        OdRxObjectPtr frameObject = pending->frame->isA()->create();
        OdDbEntityPtr frame = OdDbEntity::cast(frameObject.get());
        if (!frame.isNull())
        {
            frame->copyFrom(pending->frame.get());
            attachParts(frame.get(), parts, OdDbObjectId());
            frame->transformBy(pending->move);
        }
    }
    attachParts(this, parts, sequenceEnd);
}
