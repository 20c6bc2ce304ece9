#include <OdDb/OdDbDiametricDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbDiametricDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kOwn = L"AcDbDiametricDimension";
const OdDbFieldDef kChordPoint{kOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldDef kLeaderLength{kOwn, 40, 0.0};
const OdDbFieldTable s_fields(kOwn, {kChordPoint, kLeaderLength});
} // namespace

OdDbDiametricDimension::OdDbDiametricDimension()
{
    appendSubclassMarker(L"AcDbDiametricDimension");
}

OdGePoint3d OdDbDiametricDimension::chordPoint() const
{
    return fieldPoint(kChordPoint);
}

void OdDbDiametricDimension::setChordPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(3);
    setFieldPoint(kChordPoint, point);
}

double OdDbDiametricDimension::leaderLength() const
{
    return fieldReal(kLeaderLength);
}

void OdDbDiametricDimension::setLeaderLength(double value)
{
    setFieldReal(kLeaderLength, value);
}
