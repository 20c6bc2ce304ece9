#include <OdDb/OdDbShape.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbShape, OdDbEntity, L"SHAPE")

using namespace oddbgeo;

namespace
{
const OdChar* const kMarker = OdDbShape::kMarker;
const OdDbFieldDef kThickness{kMarker, 39, 0.0};
const OdDbFieldDef kPosition{kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kSize{kMarker, 40, 1.0};
const OdDbFieldDef kName{kMarker, 2, L""};
const OdDbFieldDef kRotation{kMarker, 50, 0.0};
const OdDbFieldDef kWidth{kMarker, 41, 1.0};
const OdDbFieldDef kOblique{kMarker, 51, 0.0};
const OdDbFieldDef kNormal{kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_fields(kMarker, {kThickness, kPosition, kSize, kName, kRotation, kWidth,
                                        kOblique, kNormal});
} // namespace

OdDbShape::OdDbShape()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbShape::position() const
{
    return ocsToWcs(normal(), fieldPoint(kPosition));
}

void OdDbShape::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPosition, wcsToOcs(normal(), position));
}

double OdDbShape::size() const
{
    return fieldReal(kSize);
}

void OdDbShape::setSize(double size)
{
    setFieldReal(kSize, size);
}

OdString OdDbShape::name() const
{
    return fieldString(kName);
}

void OdDbShape::setName(const OdString& name)
{
    setFieldString(kName, name);
}

double OdDbShape::rotation() const
{
    return toRadians(fieldReal(kRotation));
}

void OdDbShape::setRotation(double rotation)
{
    setFieldReal(kRotation, toDegrees(rotation));
}

double OdDbShape::widthFactor() const
{
    return fieldReal(kWidth);
}

void OdDbShape::setWidthFactor(double factor)
{
    setFieldReal(kWidth, factor);
}

double OdDbShape::oblique() const
{
    return toRadians(fieldReal(kOblique));
}

void OdDbShape::setOblique(double oblique)
{
    setFieldReal(kOblique, toDegrees(oblique));
}

double OdDbShape::thickness() const
{
    return fieldReal(kThickness);
}

void OdDbShape::setThickness(double thickness)
{
    setFieldReal(kThickness, thickness);
}

OdGeVector3d OdDbShape::normal() const
{
    return safeNormal(fieldVector(kNormal));
}

void OdDbShape::setNormal(const OdGeVector3d& normal)
{
    const OdGePoint3d keep = position();
    setFieldVector(kNormal, safeNormal(normal));
    setPosition(keep);
}

OdResult OdDbShape::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(position());
    return eOk;
}

OdResult OdDbShape::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeIns)
        snapPoints.append(position());
    return eOk;
}
