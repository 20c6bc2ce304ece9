#pragma once
// Intersections of the simple curve entities (lines, xlines, rays, arcs, circles,
// lightweight polylines) through their geometry-library curves.

#include <OdDb/OdDbEntity.h>

namespace oddbgeo
{

// Points where the two entities meet, extended as intType asks. eNotImplementedYet
// for kinds without a curve form here (ellipse, spline, text...).
OdResult intersectEntities(const OdDbEntity* pThis, const OdDbEntity* pOther,
                           OdDb::Intersect intType, OdGePoint3dArray& points);

} // namespace oddbgeo
