#include <OdDb/OdDbRotatedDimension.h>

#include "GeoEntityUtil.h"

#include <cmath>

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

void OdDbRotatedDimension::transformOwnAngles(const OdGeMatrix3d& xform,
                                              const OdGeVector3d& oldNormal,
                                              const OdGeVector3d& newNormal)
{
    // The angles are taken from the plane's X axis; a field the transform leaves pointing
    // the same way is kept as it was.
    const OdGeVector3d oldX = oddbgeo::ocsXAxis(oldNormal);
    const OdGeVector3d oldY = oldNormal.crossProduct(oldX);
    const OdGeVector3d newX = oddbgeo::ocsXAxis(newNormal);
    const OdGeVector3d newY = newNormal.crossProduct(newX);
    for (const OdDbFieldDef* field : {&kRotatedDimensionRotation, &kRotatedDimensionOblique})
    {
        if (findField(kRotatedDimensionOwn, field->code) == nullptr)
            continue;
        const double angle = oddbgeo::toRadians(fieldReal(*field));
        const OdGeVector3d moved = xform * (oldX * std::cos(angle) + oldY * std::sin(angle));
        const double turned = std::atan2(moved.dotProduct(newY), moved.dotProduct(newX));
        const double change = oddbgeo::normalizedAngle(turned - angle);
        if (change > 1e-12 && change < 2.0 * 3.14159265358979323846 - 1e-12)
            setFieldReal(*field, oddbgeo::toDegrees(oddbgeo::normalizedAngle(turned)));
    }
}
