#include <OdDb/OdDb2LineAngularDimension.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDb2LineAngularDimension, OdDbDimension, L"DIMENSION")

namespace
{
const OdChar* const kDb2LineAngularDimensionOwn = L"AcDb2LineAngularDimension";
const OdDbFieldDef kXLine1Start{kDb2LineAngularDimensionOwn, 13, 0.0, 0.0, 0.0};
const OdDbFieldDef kXLine1End{kDb2LineAngularDimensionOwn, 14, 0.0, 0.0, 0.0};
const OdDbFieldDef kXLine2Start{kDb2LineAngularDimensionOwn, 15, 0.0, 0.0, 0.0};
const OdDbFieldDef kArcPoint{kDb2LineAngularDimensionOwn, 16, 0.0, 0.0, 0.0};
const OdDbFieldTable s_db2LineAngularDimensionFields(kDb2LineAngularDimensionOwn, {kXLine1Start, kXLine1End, kXLine2Start, kArcPoint});
} // namespace

OdDb2LineAngularDimension::OdDb2LineAngularDimension()
{
    appendSubclassMarker(L"AcDb2LineAngularDimension");
}

OdGePoint3d OdDb2LineAngularDimension::xLine1Start() const
{
    return fieldPoint(kXLine1Start);
}

void OdDb2LineAngularDimension::setXLine1Start(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(2);
    setFieldPoint(kXLine1Start, point);
}

OdGePoint3d OdDb2LineAngularDimension::xLine1End() const
{
    return fieldPoint(kXLine1End);
}

void OdDb2LineAngularDimension::setXLine1End(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(2);
    setFieldPoint(kXLine1End, point);
}

OdGePoint3d OdDb2LineAngularDimension::xLine2Start() const
{
    return fieldPoint(kXLine2Start);
}

void OdDb2LineAngularDimension::setXLine2Start(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(2);
    setFieldPoint(kXLine2Start, point);
}

OdGePoint3d OdDb2LineAngularDimension::arcPoint() const
{
    return fieldPoint(kArcPoint);
}

void OdDb2LineAngularDimension::setArcPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    setDimensionType(2);
    setFieldPoint(kArcPoint, point);
}
