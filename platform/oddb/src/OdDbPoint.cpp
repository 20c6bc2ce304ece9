#include <OdDb/OdDbPoint.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, L"POINT")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kPosition{OdDbPoint::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kThickness{OdDbPoint::kMarker, 39, 0.0};
const OdDbFieldDef kNormal{OdDbPoint::kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kRotation{OdDbPoint::kMarker, 50, 0.0};
const OdDbFieldTable s_fields(OdDbPoint::kMarker, {kPosition, kThickness, kNormal, kRotation});
} // namespace

OdDbPoint::OdDbPoint()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbPoint::position() const
{
    return fieldPoint(kPosition);
}

void OdDbPoint::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPosition, position);
}

double OdDbPoint::thickness() const
{
    return fieldReal(kThickness);
}

void OdDbPoint::setThickness(double thickness)
{
    setFieldReal(kThickness, thickness);
}

OdGeVector3d OdDbPoint::normal() const
{
    return safeNormal(fieldVector(kNormal));
}

void OdDbPoint::setNormal(const OdGeVector3d& normal)
{
    setFieldVector(kNormal, safeNormal(normal));
}

double OdDbPoint::ecsRotation() const
{
    return toRadians(fieldReal(kRotation));
}

void OdDbPoint::setEcsRotation(double rotation)
{
    setFieldReal(kRotation, toDegrees(rotation));
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d p = position();
    setPosition(p.transformBy(xform));
    const OdGeVector3d n = xform * normal();
    if (!n.isZeroLength())
        setNormal(n);
    return eOk;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    extents.addPoint(position());
    addThickness(extents, thickness(), normal());
    return eOk;
}

OdResult OdDbPoint::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(position());
    return eOk;
}

OdResult OdDbPoint::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeNode)
        snapPoints.append(position());
    return eOk;
}
