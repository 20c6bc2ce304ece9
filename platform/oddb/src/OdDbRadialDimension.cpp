#include <OdDb/OdDbRadialDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbRadialDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kOwn = L"AcDbRadialDimension";
const OdDbFieldDef kChordPoint{kOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldDef kLeaderLength{kOwn, 40, 0.0};
const OdDbFieldTable s_fields(kOwn, {kChordPoint, kLeaderLength});
} // namespace

OdDbRadialDimension::OdDbRadialDimension()
{
    appendSubclassMarker(L"AcDbRadialDimension");
}

OdGePoint3d OdDbRadialDimension::chordPoint() const
{
    return fieldPoint(kChordPoint);
}

void OdDbRadialDimension::setChordPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(4);
    setFieldPoint(kChordPoint, point);
}

double OdDbRadialDimension::leaderLength() const
{
    return fieldReal(kLeaderLength);
}

void OdDbRadialDimension::setLeaderLength(double value)
{
    setFieldReal(kLeaderLength, value);
}
