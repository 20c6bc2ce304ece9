// Copies of complex entities: the parts a copy owns are made when it joins a drawing,
// since only then can they have handles of their own.

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbVertexOwner.h>

#include <algorithm>
#include <vector>

// A drawing holds many entities: what only a few need for a moment (a copy's parts
// still to be made) lives with the object's extras, not in every entity.
static_assert(sizeof(OdDbEntity) == sizeof(OdDbObject), "an entity adds no member to the common object");

struct OdDbPendingCopyParts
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
    // The copy's kept picture holds until the copy is reshaped (moved, say) before it
    // joins a drawing.
    pCopy->notePictured();
    // A copy of a copy not yet added takes the same parts from the same source.
    if (const auto& ownPending = pendingCopyParts())
    {
        pCopy->setPendingCopyParts(std::make_shared<OdDbPendingCopyParts>(*ownPending));
        return copy;
    }
    auto pending = std::make_shared<OdDbPendingCopyParts>();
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
    pCopy->setPendingCopyParts(std::move(pending));
    return copy;
}

void OdDbEntity::notePartsMoved(const OdGeMatrix3d& xform)
{
    const auto& pending = pendingCopyParts();
    if (!pending)
        return;
    pending->move = xform * pending->move;
    pending->moved = true;
}

void OdDbEntity::setOwnerId(OdDbObjectId ownerId)
{
    OdDbObject::setOwnerId(ownerId);
    if (!ownerId.isNull() && database() != nullptr && pendingCopyParts())
        copyPartsOfItsOwn();
}

void OdDbEntity::copyPartsOfItsOwn()
{
    const std::shared_ptr<OdDbPendingCopyParts> pending = pendingCopyParts();
    setPendingCopyParts(nullptr);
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
