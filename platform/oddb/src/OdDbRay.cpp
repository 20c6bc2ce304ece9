#include <OdDb/OdDbRay.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoExtentsHook.h"

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, L"RAY")

OdDbRay::OdDbRay() : OdDbInfiniteLine(kMarker, 0.0) {}

OdResult OdDbRay::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents, &noFiniteExtents);
}

bool OdDbRay::subWorldDraw(OdGiWorldDraw* pWd) const
{
    pWd->geometry().ray(basePoint(), secondPoint());
    return true;
}
