#include <OdDb/OdDbRadialDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbRadialDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kRadialDimensionOwn = L"AcDbRadialDimension";
const OdDbFieldDef kRadialDimensionChordPoint{kRadialDimensionOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldDef kRadialDimensionLeaderLength{kRadialDimensionOwn, 40, 0.0};
const OdDbFieldTable s_radialDimensionFields(kRadialDimensionOwn, {kRadialDimensionChordPoint, kRadialDimensionLeaderLength});
} // namespace

OdDbRadialDimension::OdDbRadialDimension()
{
    appendSubclassMarker(L"AcDbRadialDimension");
}

OdGePoint3d OdDbRadialDimension::chordPoint() const
{
    return fieldPoint(kRadialDimensionChordPoint);
}

void OdDbRadialDimension::setChordPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(4);
    setFieldPoint(kRadialDimensionChordPoint, point);
}

double OdDbRadialDimension::leaderLength() const
{
    return fieldReal(kRadialDimensionLeaderLength);
}

void OdDbRadialDimension::setLeaderLength(double value)
{
    setFieldReal(kRadialDimensionLeaderLength, value);
}
