#include <OdDb/OdDbOrdinateDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbOrdinateDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kOrdinateDimensionOwn = L"AcDbOrdinateDimension";
const OdDbFieldDef kDefiningPoint{kOrdinateDimensionOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kLeaderEndPoint{kOrdinateDimensionOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldTable s_ordinateDimensionFields(kOrdinateDimensionOwn, {kDefiningPoint, kLeaderEndPoint});
} // namespace

OdDbOrdinateDimension::OdDbOrdinateDimension()
{
    appendSubclassMarker(L"AcDbOrdinateDimension");
}

OdGePoint3d OdDbOrdinateDimension::definingPoint() const
{
    return fieldPoint(kDefiningPoint);
}

void OdDbOrdinateDimension::setDefiningPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(6);
    setFieldPoint(kDefiningPoint, point);
}

OdGePoint3d OdDbOrdinateDimension::leaderEndPoint() const
{
    return fieldPoint(kLeaderEndPoint);
}

void OdDbOrdinateDimension::setLeaderEndPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(6);
    setFieldPoint(kLeaderEndPoint, point);
}
