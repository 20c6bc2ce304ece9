#include <OdDb/OdDbRotatedDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbRotatedDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kRotatedDimensionOwn = L"AcDbAlignedDimension";
const OdDbFieldDef kRotatedDimensionXLine1Point{kRotatedDimensionOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kRotatedDimensionXLine2Point{kRotatedDimensionOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kRotatedDimensionRotation{kRotatedDimensionOwn, 50, 0.0};
const OdDbFieldDef kRotatedDimensionOblique{kRotatedDimensionOwn, 52, 0.0};
} // namespace

OdDbRotatedDimension::OdDbRotatedDimension()
{
    appendSubclassMarker(L"AcDbAlignedDimension");
    appendSubclassMarker(L"AcDbRotatedDimension");
}

OdGePoint3d OdDbRotatedDimension::xLine1Point() const
{
    return fieldPoint(kRotatedDimensionXLine1Point);
}

void OdDbRotatedDimension::setXLine1Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(0);
    setFieldPoint(kRotatedDimensionXLine1Point, point);
}

OdGePoint3d OdDbRotatedDimension::xLine2Point() const
{
    return fieldPoint(kRotatedDimensionXLine2Point);
}

void OdDbRotatedDimension::setXLine2Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(0);
    setFieldPoint(kRotatedDimensionXLine2Point, point);
}

double OdDbRotatedDimension::rotation() const
{
    return oddbgeo::toRadians(fieldReal(kRotatedDimensionRotation));
}

void OdDbRotatedDimension::setRotation(double value)
{
    setFieldReal(kRotatedDimensionRotation, oddbgeo::toDegrees(value));
}

double OdDbRotatedDimension::oblique() const
{
    return oddbgeo::toRadians(fieldReal(kRotatedDimensionOblique));
}

void OdDbRotatedDimension::setOblique(double value)
{
    setFieldReal(kRotatedDimensionOblique, oddbgeo::toDegrees(value));
}
