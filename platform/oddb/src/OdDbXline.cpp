#include <OdDb/OdDbXline.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoExtentsHook.h"

#include <limits>

ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, L"XLINE")

OdDbXline::OdDbXline() : OdDbInfiniteLine(kMarker, -std::numeric_limits<double>::infinity()) {}

OdResult OdDbXline::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents, &noFiniteExtents);
}

bool OdDbXline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    pWd->geometry().xline(basePoint(), secondPoint());
    return true;
}
