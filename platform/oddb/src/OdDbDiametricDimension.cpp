#include <OdDb/OdDbDiametricDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbDiametricDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kDiametricDimensionOwn = L"AcDbDiametricDimension";
const OdDbFieldDef kDiametricDimensionChordPoint{kDiametricDimensionOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldDef kDiametricDimensionLeaderLength{kDiametricDimensionOwn, 40, 0.0};
const OdDbFieldTable s_diametricDimensionFields(kDiametricDimensionOwn, {kDiametricDimensionChordPoint, kDiametricDimensionLeaderLength});
} // namespace

OdDbDiametricDimension::OdDbDiametricDimension()
{
    appendSubclassMarker(L"AcDbDiametricDimension");
}

OdGePoint3d OdDbDiametricDimension::chordPoint() const
{
    return fieldPoint(kDiametricDimensionChordPoint);
}

void OdDbDiametricDimension::setChordPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(3);
    setFieldPoint(kDiametricDimensionChordPoint, point);
}

double OdDbDiametricDimension::leaderLength() const
{
    return fieldReal(kDiametricDimensionLeaderLength);
}

void OdDbDiametricDimension::setLeaderLength(double value)
{
    setFieldReal(kDiametricDimensionLeaderLength, value);
}
