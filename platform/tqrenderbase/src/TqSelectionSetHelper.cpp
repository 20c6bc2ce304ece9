#include <TqRenderBase/TqSelectionSetHelper.h>

#include "TqOsnapEngine.h"

#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <OdDb/OdDbEntity.h>
#include <OdDb/OdDbHatch.h>
#include <OdGe/OdGeTol.h>

#include <cmath>
#include <optional>

namespace
{
// Distance in the XY plane from point to the entity: its closest point for curves,
// else its extents box (0 inside); an entity with neither lies infinitely far.
double selectionHelperDistance(const OdDbEntity* entity, const OdGePoint3d& point)
{
    if (const std::optional<double> distance = CTqOsnapEngine::CurveDistance(entity, point))
        return *distance;
    return CTqOsnapEngine::BoxDistance(entity, point).value_or(HUGE_VAL);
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
