#include <TqRenderBase/TqSelectionSetHelper.h>

#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbHatch.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeTol.h>

#include <algorithm>
#include <cmath>

namespace
{
// Distance in the XY plane from point to the entity: its closest point for curves,
// else its extents box (0 inside); an entity with neither lies infinitely far.
double selectionHelperDistance(const OdDbEntity* entity, const OdGePoint3d& point)
{
    if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
    {
        OdGePoint3d closest;
        if (curve->getClosestPointTo(point, closest) == eOk)
            return std::hypot(closest.x - point.x, closest.y - point.y);
    }
    OdGeExtents3d box;
    if (entity->getGeomExtents(box) != eOk || !box.isValidExtents())
        return HUGE_VAL;
    const double dx = std::max({box.minPoint().x - point.x, 0.0, point.x - box.maxPoint().x});
    const double dy = std::max({box.minPoint().y - point.y, 0.0, point.y - box.maxPoint().y});
    return std::hypot(dx, dy);
}
} // namespace

void TqSelectionSetHelper::FilterObjectsByAperture(int, CTqView*, const CTqSelectionSetImpl* set, int flags,
                                                   OdDbObjectIdArray& paths, const OdGePoint3d& point,
                                                   const OdGeTol& tolerance, double aperture, bool)
{
    paths.clear();
    if (set == nullptr)
        return;
    for (const OdDbObjectId& id : set->GetIdArray())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull())
            continue;
        if ((flags & kSkipHatches) != 0 && !OdDbHatch::cast(entity.get()).isNull())
            continue;
        if (selectionHelperDistance(entity.get(), point) <= aperture + tolerance.equalPoint())
            paths.append(id);
    }
}
