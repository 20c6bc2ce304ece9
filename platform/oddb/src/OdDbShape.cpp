#include <OdDb/OdDbShape.h>

#include "GeoEntityUtil.h"
#include "GeoItemTransform.h"
#include "GeoShapeFonts.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbShape, OdDbEntity, L"SHAPE")

using namespace oddbgeo;

namespace
{
const OdChar* const kShapeMarker = OdDbShape::kMarker;
const OdDbFieldDef kShapeThickness{kShapeMarker, 39, 0.0};
const OdDbFieldDef kShapePosition{kShapeMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kShapeSize{kShapeMarker, 40, 1.0};
const OdDbFieldDef kName{kShapeMarker, 2, L""};
const OdDbFieldDef kShapeRotation{kShapeMarker, 50, 0.0};
const OdDbFieldDef kShapeWidth{kShapeMarker, 41, 1.0};
const OdDbFieldDef kShapeOblique{kShapeMarker, 51, 0.0};
const OdDbFieldDef kShapeNormal{kShapeMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_shapeFields(kShapeMarker, {kShapeThickness, kShapePosition, kShapeSize, kName, kShapeRotation, kShapeWidth,
                                        kShapeOblique, kShapeNormal});
} // namespace

OdDbShape::OdDbShape()
{
    appendSubclassMarker(kShapeMarker);
}

OdGePoint3d OdDbShape::position() const
{
    return ocsToWcs(normal(), fieldPoint(kShapePosition));
}

void OdDbShape::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kShapePosition, wcsToOcs(normal(), position));
}

double OdDbShape::size() const
{
    return fieldReal(kShapeSize);
}

void OdDbShape::setSize(double size)
{
    setFieldReal(kShapeSize, size);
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
    return toRadians(fieldReal(kShapeRotation));
}

void OdDbShape::setRotation(double rotation)
{
    setFieldReal(kShapeRotation, toDegrees(rotation));
}

double OdDbShape::widthFactor() const
{
    return fieldReal(kShapeWidth);
}

void OdDbShape::setWidthFactor(double factor)
{
    setFieldReal(kShapeWidth, factor);
}

double OdDbShape::oblique() const
{
    return toRadians(fieldReal(kShapeOblique));
}

void OdDbShape::setOblique(double oblique)
{
    setFieldReal(kShapeOblique, toDegrees(oblique));
}

double OdDbShape::thickness() const
{
    return fieldReal(kShapeThickness);
}

void OdDbShape::setThickness(double thickness)
{
    setFieldReal(kShapeThickness, thickness);
}

OdGeVector3d OdDbShape::normal() const
{
    return safeNormal(fieldVector(kShapeNormal));
}

void OdDbShape::setNormal(const OdGeVector3d& normal)
{
    const OdGePoint3d keep = position();
    setFieldVector(kShapeNormal, safeNormal(normal));
    setPosition(keep);
}

OdResult OdDbShape::transformBy(const OdGeMatrix3d& xform)
{
    // A shape has no mirrored form: a mirror is refused like a stretch.
    double scale = 1.0;
    if (!uniformScale(xform, scale) || turnsHand(xform))
        return eInvalidInput;
    const OdGeVector3d oldNormal = normal();
    const OdGePoint3d moved = xform * position();
    const double angle = transformedAngle(rotation(), oldNormal, xform);
    assertWriteEnabled();
    setFieldVector(kShapeNormal, safeNormal(xform * oldNormal));
    setPosition(moved);
    setRotation(angle);
    setSize(size() * scale);
    return eOk;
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

bool OdDbShape::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const std::vector<std::vector<OdGePoint3d>> strokes = shapeWorldStrokes(*this);
    oddbgi::drawWithThickness(pWd, thickness(), normal(),
                              [&](OdGiWorldGeometry& g)
                              {
                                  for (const std::vector<OdGePoint3d>& stroke : strokes)
                                      g.polyline(OdInt32(stroke.size()), stroke.data());
                              });
    return true;
}
