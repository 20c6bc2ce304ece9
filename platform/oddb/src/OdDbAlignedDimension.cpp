#include <OdDb/OdDbAlignedDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbAlignedDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kOwn = L"AcDbAlignedDimension";
const OdDbFieldDef kXLine1Point{kOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kXLine2Point{kOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kOblique{kOwn, 52, 0.0};
// The rotated form keeps its rotation (50) in this section too, so the row is
// registered here once for both.
const OdDbFieldTable s_fields(kOwn, {kXLine1Point, kXLine2Point, {kOwn, 50, 0.0}, kOblique});
} // namespace

OdDbAlignedDimension::OdDbAlignedDimension()
{
    appendSubclassMarker(L"AcDbAlignedDimension");
}

OdGePoint3d OdDbAlignedDimension::xLine1Point() const
{
    return fieldPoint(kXLine1Point);
}

void OdDbAlignedDimension::setXLine1Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(1);
    setFieldPoint(kXLine1Point, point);
}

OdGePoint3d OdDbAlignedDimension::xLine2Point() const
{
    return fieldPoint(kXLine2Point);
}

void OdDbAlignedDimension::setXLine2Point(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(1);
    setFieldPoint(kXLine2Point, point);
}

double OdDbAlignedDimension::oblique() const
{
    return oddbgeo::toRadians(fieldReal(kOblique));
}

void OdDbAlignedDimension::setOblique(double value)
{
    setFieldReal(kOblique, oddbgeo::toDegrees(value));
}
