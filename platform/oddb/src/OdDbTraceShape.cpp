/*
 * Gives a four-cornered filled shape its storage, editing and drawing, with thickness and normal
 * as ordinary fields. Corners are reached by index through shared helpers that also take the
 * normal, which ties the stored corner values to the plane they were written in. Any change of
 * normal therefore has to rewrite the corners along with it, as setNormal and transformBy do.
 */
#include <OdDb/OdDbTraceShape.h>

#include "GeoCorners.h"
#include "GiDrawUtil.h"

namespace
{
const OdDbFieldDef kTraceThickness{OdDbTraceShape::kMarker, 39, 0.0};
const OdDbFieldDef kTraceNormal{OdDbTraceShape::kMarker, 210, 0.0, 0.0, 1.0};
// One registration serves both SOLID and TRACE, which share the section.
const OdDbFieldTable s_traceFields(OdDbTraceShape::kMarker,
                                   {{OdDbTraceShape::kMarker, 10, 0.0, 0.0, 0.0},
                                    {OdDbTraceShape::kMarker, 11, 0.0, 0.0, 0.0},
                                    {OdDbTraceShape::kMarker, 12, 0.0, 0.0, 0.0},
                                    {OdDbTraceShape::kMarker, 13, 0.0, 0.0, 0.0},
                                    kTraceThickness,
                                    kTraceNormal});
} // namespace

OdDbTraceShape::OdDbTraceShape()
{
    appendSubclassMarker(kMarker);
}

void OdDbTraceShape::getPointAt(OdUInt16 index, OdGePoint3d& point) const
{
    // The normal is handed over by pointer so that the helper can convert between the shape's
    // plane and world space.
    const OdGeVector3d n = normal();
    point = oddbgeo::cornerAt(*this, kMarker, index, &n);
}

void OdDbTraceShape::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
    const OdGeVector3d n = normal();
    oddbgeo::setCornerAt(*this, kMarker, index, point, &n);
}

double OdDbTraceShape::thickness() const
{
    return fieldReal(kTraceThickness);
}

void OdDbTraceShape::setThickness(double thickness)
{
    setFieldReal(kTraceThickness, thickness);
}

OdGeVector3d OdDbTraceShape::normal() const
{
    // The normal passes through safeNormal both here and in setNormal, so callers do not use the
    // raw field.
    return oddbgeo::safeNormal(fieldVector(kTraceNormal));
}

void OdDbTraceShape::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    const OdGeVector3d oldNormal = this->normal();
    const OdGeVector3d newNormal = oddbgeo::safeNormal(normal);
    // The identity matrix moves nothing in world space; the call serves to re-express the corners
    // from the old plane in the new one. Writing the normal alone would make the same stored
    // numbers mean other points.
    oddbgeo::transformCorners(*this, kMarker, OdGeMatrix3d::kIdentity, &oldNormal, &newNormal);
    setFieldVector(kTraceNormal, newNormal);
}

OdResult OdDbTraceShape::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d oldNormal = normal();
    const OdGeVector3d moved = xform * oldNormal;
    // A matrix that flattens z takes the normal (0, 0, 1) to zero, which leaves no direction to
    // normalize. Returning here keeps the shape unchanged.
    if (moved.isZeroLength())
        return eInvalidInput;
    const OdGeVector3d newNormal = moved.normal();
    assertWriteEnabled();
    // Each corner is moved as a point, so there is no test for uniform scale as there is for text.
    // Both normals are needed, one to read the stored corners and one to write them back.
    oddbgeo::transformCorners(*this, kMarker, xform, &oldNormal, &newNormal);
    setFieldVector(kTraceNormal, newNormal);
    return eOk;
}

OdResult OdDbTraceShape::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdGeVector3d n = normal();
    oddbgeo::cornerExtents(*this, kMarker, &n, extents);
    // The corners cover only the base face; the thickness then extends the box along the normal.
    oddbgeo::addThickness(extents, thickness(), n);
    return eOk;
}

OdResult OdDbTraceShape::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const OdGeVector3d n = normal();
    // Grips and end snaps use the same corner list, so they offer the same points.
    gripPoints.append(oddbgeo::distinctCorners(*this, kMarker, &n));
    return eOk;
}

OdResult OdDbTraceShape::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                        const OdGePoint3d&, const OdGeMatrix3d&,
                                        OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeEnd)
    {
        const OdGeVector3d n = normal();
        snapPoints.append(oddbgeo::distinctCorners(*this, kMarker, &n));
    }
    return eOk;
}

bool OdDbTraceShape::subWorldDraw(OdGiWorldDraw* pWd) const
{
    OdGePoint3d corners[4];
    // Fills the array in index order; getPointAt supplies points that already take the normal into
    // account.
    for (OdUInt16 i = 0; i < 4; ++i)
        getPointAt(i, corners[i]);
    oddbgi::drawQuadrilateral(pWd, corners, thickness(), normal());
    return true;
}
