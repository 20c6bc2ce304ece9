#include <OdDb/OdDbTrace.h>

#include "GeoCorners.h"

ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbEntity, L"TRACE")

using namespace oddbgeo;

namespace
{
const OdChar* const kMarker = OdDbTrace::kMarker;
const OdDbFieldDef kThickness{kMarker, 39, 0.0};
const OdDbFieldDef kNormal{kMarker, 210, 0.0, 0.0, 1.0};
} // namespace

OdDbTrace::OdDbTrace()
{
    appendSubclassMarker(kMarker);
}

void OdDbTrace::getPointAt(OdUInt16 index, OdGePoint3d& point) const
{
    const OdGeVector3d n = normal();
    point = cornerAt(*this, kMarker, index, &n);
}

void OdDbTrace::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
    const OdGeVector3d n = normal();
    setCornerAt(*this, kMarker, index, point, &n);
}

double OdDbTrace::thickness() const
{
    return fieldReal(kThickness);
}

void OdDbTrace::setThickness(double thickness)
{
    setFieldReal(kThickness, thickness);
}

OdGeVector3d OdDbTrace::normal() const
{
    return safeNormal(fieldVector(kNormal));
}

void OdDbTrace::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    const OdGeVector3d oldNormal = this->normal();
    const OdGeVector3d newNormal = safeNormal(normal);
    transformCorners(*this, kMarker, OdGeMatrix3d::kIdentity, &oldNormal, &newNormal);
    setFieldVector(kNormal, newNormal);
}

OdResult OdDbTrace::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d oldNormal = normal();
    const OdGeVector3d moved = xform * oldNormal;
    if (moved.isZeroLength())
        return eInvalidInput;
    const OdGeVector3d newNormal = moved.normal();
    assertWriteEnabled();
    transformCorners(*this, kMarker, xform, &oldNormal, &newNormal);
    setFieldVector(kNormal, newNormal);
    return eOk;
}

OdResult OdDbTrace::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdGeVector3d n = normal();
    cornerExtents(*this, kMarker, &n, extents);
    addThickness(extents, thickness(), n);
    return eOk;
}

OdResult OdDbTrace::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const OdGeVector3d n = normal();
    gripPoints.append(distinctCorners(*this, kMarker, &n));
    return eOk;
}

OdResult OdDbTrace::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    const OdGeVector3d n = normal();
    if (osnapMode == OdDb::kOsModeEnd)
        snapPoints.append(distinctCorners(*this, kMarker, &n));
    return eOk;
}
