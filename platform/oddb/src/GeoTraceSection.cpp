#include "GeoTraceSection.h"

#include <OdDb/OdDbSolid.h>

#include "GeoCorners.h"

namespace oddbgeo::tracesection
{

namespace
{
const OdChar* const kMarker = OdDbSolid::kMarker;
const OdDbFieldDef kThickness{kMarker, 39, 0.0};
const OdDbFieldDef kNormal{kMarker, 210, 0.0, 0.0, 1.0};
// One registration serves both SOLID and TRACE, which share the section.
const OdDbFieldTable s_fields(kMarker, {{kMarker, 10, 0.0, 0.0, 0.0},
                                        {kMarker, 11, 0.0, 0.0, 0.0},
                                        {kMarker, 12, 0.0, 0.0, 0.0},
                                        {kMarker, 13, 0.0, 0.0, 0.0},
                                        kThickness,
                                        kNormal});
} // namespace

OdGePoint3d pointAt(const OdDbEntity& entity, OdUInt16 index)
{
    const OdGeVector3d n = normal(entity);
    return cornerAt(entity, kMarker, index, &n);
}

void setPointAt(OdDbEntity& entity, OdUInt16 index, const OdGePoint3d& point)
{
    const OdGeVector3d n = normal(entity);
    setCornerAt(entity, kMarker, index, point, &n);
}

double thickness(const OdDbEntity& entity)
{
    return entity.fieldReal(kThickness);
}

void setThickness(OdDbEntity& entity, double thickness)
{
    entity.setFieldReal(kThickness, thickness);
}

OdGeVector3d normal(const OdDbEntity& entity)
{
    return safeNormal(entity.fieldVector(kNormal));
}

void setNormal(OdDbEntity& entity, const OdGeVector3d& normal)
{
    entity.assertWriteEnabled();
    const OdGeVector3d oldNormal = tracesection::normal(entity);
    const OdGeVector3d newNormal = safeNormal(normal);
    transformCorners(entity, kMarker, OdGeMatrix3d::kIdentity, &oldNormal, &newNormal);
    entity.setFieldVector(kNormal, newNormal);
}

OdResult transformBy(OdDbEntity& entity, const OdGeMatrix3d& xform)
{
    const OdGeVector3d oldNormal = normal(entity);
    const OdGeVector3d moved = xform * oldNormal;
    if (moved.isZeroLength())
        return eInvalidInput;
    const OdGeVector3d newNormal = moved.normal();
    entity.assertWriteEnabled();
    transformCorners(entity, kMarker, xform, &oldNormal, &newNormal);
    entity.setFieldVector(kNormal, newNormal);
    return eOk;
}

OdResult getGeomExtents(const OdDbEntity& entity, OdGeExtents3d& extents)
{
    const OdGeVector3d n = normal(entity);
    cornerExtents(entity, kMarker, &n, extents);
    addThickness(extents, thickness(entity), n);
    return eOk;
}

OdResult getGripPoints(const OdDbEntity& entity, OdGePoint3dArray& gripPoints)
{
    const OdGeVector3d n = normal(entity);
    gripPoints.append(distinctCorners(entity, kMarker, &n));
    return eOk;
}

OdResult getOsnapPoints(const OdDbEntity& entity, OdDb::OsnapMode osnapMode,
                        OdGePoint3dArray& snapPoints)
{
    const OdGeVector3d n = normal(entity);
    if (osnapMode == OdDb::kOsModeEnd)
        snapPoints.append(distinctCorners(entity, kMarker, &n));
    return eOk;
}

} // namespace oddbgeo::tracesection
