#include <OdDb/OdDb3PointAngularDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDb3PointAngularDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kDb3PointAngularDimensionOwn = L"AcDb3PointAngularDimension";
const OdDbFieldDef kDb3PointAngularDimensionXLine1Point{kDb3PointAngularDimensionOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kDb3PointAngularDimensionXLine2Point{kDb3PointAngularDimensionOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kCenterPoint{kDb3PointAngularDimensionOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldTable s_db3PointAngularDimensionFields(kDb3PointAngularDimensionOwn, {kDb3PointAngularDimensionXLine1Point, kDb3PointAngularDimensionXLine2Point, kCenterPoint});
} // namespace

OdDb3PointAngularDimension::OdDb3PointAngularDimension()
{
    appendSubclassMarker(L"AcDb3PointAngularDimension");
}

OdGePoint3d OdDb3PointAngularDimension::xLine1Point() const
{
    return fieldPoint(kDb3PointAngularDimensionXLine1Point);
}

void OdDb3PointAngularDimension::setXLine1Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(5);
    setFieldPoint(kDb3PointAngularDimensionXLine1Point, point);
}

OdGePoint3d OdDb3PointAngularDimension::xLine2Point() const
{
    return fieldPoint(kDb3PointAngularDimensionXLine2Point);
}

void OdDb3PointAngularDimension::setXLine2Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(5);
    setFieldPoint(kDb3PointAngularDimensionXLine2Point, point);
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
