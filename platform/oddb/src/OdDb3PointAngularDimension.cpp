#include <OdDb/OdDb3PointAngularDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDb3PointAngularDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kOwn = L"AcDb3PointAngularDimension";
const OdDbFieldDef kXLine1Point{kOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kXLine2Point{kOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kCenterPoint{kOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldTable s_fields(kOwn, {kXLine1Point, kXLine2Point, kCenterPoint});
} // namespace

OdDb3PointAngularDimension::OdDb3PointAngularDimension()
{
    appendSubclassMarker(L"AcDb3PointAngularDimension");
}

OdGePoint3d OdDb3PointAngularDimension::xLine1Point() const
{
    return fieldPoint(kXLine1Point);
}

void OdDb3PointAngularDimension::setXLine1Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(5);
    setFieldPoint(kXLine1Point, point);
}

OdGePoint3d OdDb3PointAngularDimension::xLine2Point() const
{
    return fieldPoint(kXLine2Point);
}

void OdDb3PointAngularDimension::setXLine2Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(5);
    setFieldPoint(kXLine2Point, point);
}

OdGePoint3d OdDb3PointAngularDimension::centerPoint() const
{
    return fieldPoint(kCenterPoint);
}

void OdDb3PointAngularDimension::setCenterPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(5);
    setFieldPoint(kCenterPoint, point);
}
