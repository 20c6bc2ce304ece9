// The drawing's extents as EXTMIN/EXTMAX and PEXTMIN/PEXTMAX report them while it
// is edited: kept up to date from the entity events of the database, measured lazily.

#include "GeoExtentsHook.h"
#include "OdDbDatabaseImpl.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbEntity.h>

#include <cmath>

namespace
{
// Beyond this many entities added since the last measure, measuring the whole
// drawing again costs no more than widening by each of them.
constexpr std::size_t kExtentsAddedLimit = std::size_t(1) << 20;

bool extentsTrackedEntity(const OdDbObject* pObject)
{
    return pObject != nullptr && pObject->isKindOf(OdDbEntity::desc());
}

void extentsWiden(OdGeExtents3d& box, const OdDbEntity* pEntity)
{
    OdGeExtents3d extents;
    if (pEntity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
        return;
    // Coordinates beyond any number a file can give add nothing worth reporting.
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    for (const double c : {low.x, low.y, low.z, high.x, high.y, high.z})
        if (!std::isfinite(c))
            return;
    box.addExt(extents);
}

void extentsMeasureSpace(OdGeExtents3d& box, const OdDbObjectId& spaceId)
{
    box = OdGeExtents3d();
    OdDbObjectPtr space = spaceId.openObject();
    const auto* block = dynamic_cast<const OdDbBlockTableRecord*>(space.get());
    if (block == nullptr)
        return;
    for (const OdDbObjectId& id : block->entityIds())
    {
        if (id.isErased())
            continue;
        OdDbObjectPtr object = id.openObject();
        if (const auto* entity = dynamic_cast<const OdDbEntity*>(object.get()))
            extentsWiden(box, entity);
    }
}

void extentsStore(OdDbDatabase* pDb, const OdChar* low, const OdChar* high, const OdGeExtents3d& box)
{
    // An empty space reports the values of a drawing without extents.
    const bool valid = box.isValidExtents();
    const OdGePoint3d min = valid ? box.minPoint() : OdGePoint3d(1e20, 1e20, 1e20);
    const OdGePoint3d max = valid ? box.maxPoint() : OdGePoint3d(-1e20, -1e20, -1e20);
    pDb->setHeaderVar(OdString(low), {OdDbDxfItem(10, min)});
    pDb->setHeaderVar(OdString(high), {OdDbDxfItem(10, max)});
}
} // namespace

void OdDbDatabaseImpl::noteExtentsAppended(const OdDbObject* pObject)
{
    if (!extentsTrackedEntity(pObject))
        return;
    if (extentsState != ExtentsState::kMeasured || extentsAdded.size() >= kExtentsAddedLimit)
    {
        noteExtentsChanged(pObject);
        return;
    }
    extentsAdded.push_back(static_cast<OdDbStub*>(pObject->objectId()));
}

void OdDbDatabaseImpl::noteExtentsChanged(const OdDbObject* pObject)
{
    if (!extentsTrackedEntity(pObject))
        return;
    extentsState = ExtentsState::kStale;
    extentsAdded.clear();
}

void OdDbDatabaseImpl::refreshExtents(const OdDbDatabase* pConstDb)
{
    if (extentsState == ExtentsState::kStored || measuringExtents)
        return;
    if (extentsState == ExtentsState::kMeasured && extentsAdded.empty())
        return;
    // Measuring may draw an entity that asks for the extents again (a point sized by
    // them): meanwhile it gets the stored values.
    measuringExtents = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{measuringExtents};
    // The library's own boxes, as a saved file has them.
    const oddbgeo::HookReentryGuard ownExtents;
    auto* pDb = const_cast<OdDbDatabase*>(pConstDb);
    const OdDbObjectId modelSpace = pDb->getModelSpaceId();
    const OdDbObjectId paperSpace = pDb->getPaperSpaceId();
    if (extentsState == ExtentsState::kStale)
    {
        extentsMeasureSpace(modelBox, modelSpace);
        extentsMeasureSpace(paperBox, paperSpace);
    }
    else
    {
        for (OdDbStub* stub : extentsAdded)
        {
            const OdDbObjectId id(stub);
            if (id.isErased())
                continue;
            OdDbObjectPtr object = id.openObject();
            const auto* entity = dynamic_cast<const OdDbEntity*>(object.get());
            if (entity == nullptr)
                continue;
            if (entity->ownerId() == modelSpace)
                extentsWiden(modelBox, entity);
            else if (entity->ownerId() == paperSpace)
                extentsWiden(paperBox, entity);
        }
    }
    extentsAdded.clear();
    extentsState = ExtentsState::kMeasured;
    extentsStore(pDb, L"EXTMIN", L"EXTMAX", modelBox);
    extentsStore(pDb, L"PEXTMIN", L"PEXTMAX", paperBox);
}
