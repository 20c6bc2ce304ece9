#include <OdDb/OdDbAlignedDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbAlignedDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kAlignedDimensionOwn = L"AcDbAlignedDimension";
const OdDbFieldDef kAlignedDimensionXLine1Point{kAlignedDimensionOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kAlignedDimensionXLine2Point{kAlignedDimensionOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kAlignedDimensionOblique{kAlignedDimensionOwn, 52, 0.0};
// The rotated form keeps its rotation (50) in this section too, so the row is
// registered here once for both.
const OdDbFieldTable s_alignedDimensionFields(kAlignedDimensionOwn, {kAlignedDimensionXLine1Point, kAlignedDimensionXLine2Point, {kAlignedDimensionOwn, 50, 0.0}, kAlignedDimensionOblique});
} // namespace

OdDbAlignedDimension::OdDbAlignedDimension()
{
    appendSubclassMarker(L"AcDbAlignedDimension");
}

OdGePoint3d OdDbAlignedDimension::xLine1Point() const
{
    return fieldPoint(kAlignedDimensionXLine1Point);
}

void OdDbAlignedDimension::setXLine1Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(1);
    setFieldPoint(kAlignedDimensionXLine1Point, point);
}

OdGePoint3d OdDbAlignedDimension::xLine2Point() const
{
    return fieldPoint(kAlignedDimensionXLine2Point);
}

void OdDbAlignedDimension::setXLine2Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(1);
    setFieldPoint(kAlignedDimensionXLine2Point, point);
}

double OdDbAlignedDimension::oblique() const
{
    return oddbgeo::toRadians(fieldReal(kAlignedDimensionOblique));
}

void OdDbAlignedDimension::setOblique(double value)
{
    setFieldReal(kAlignedDimensionOblique, oddbgeo::toDegrees(value));
}
