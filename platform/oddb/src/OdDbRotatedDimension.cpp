#include <OdDb/OdDbRotatedDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbRotatedDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kOwn = L"AcDbAlignedDimension";
const OdDbFieldDef kXLine1Point{kOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kXLine2Point{kOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kRotation{kOwn, 50, 0.0};
const OdDbFieldDef kOblique{kOwn, 52, 0.0};
} // namespace

OdDbRotatedDimension::OdDbRotatedDimension()
{
    appendSubclassMarker(L"AcDbAlignedDimension");
    appendSubclassMarker(L"AcDbRotatedDimension");
}

OdGePoint3d OdDbRotatedDimension::xLine1Point() const
{
    return fieldPoint(kXLine1Point);
}

void OdDbRotatedDimension::setXLine1Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(0);
    setFieldPoint(kXLine1Point, point);
}

OdGePoint3d OdDbRotatedDimension::xLine2Point() const
{
    return fieldPoint(kXLine2Point);
}

void OdDbRotatedDimension::setXLine2Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(0);
    setFieldPoint(kXLine2Point, point);
}

double OdDbRotatedDimension::rotation() const
{
    return oddbgeo::toRadians(fieldReal(kRotation));
}

void OdDbRotatedDimension::setRotation(double value)
{
    setFieldReal(kRotation, oddbgeo::toDegrees(value));
}

double OdDbRotatedDimension::oblique() const
{
    return oddbgeo::toRadians(fieldReal(kOblique));
}

void OdDbRotatedDimension::setOblique(double value)
{
    setFieldReal(kOblique, oddbgeo::toDegrees(value));
}
