#include <OdDb/OdDbViewport.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity, L"VIEWPORT")

using namespace oddbgeo;

namespace
{
const OdChar* const kMarker = OdDbViewport::kMarker;
const OdDbFieldDef kCenter{kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kWidth{kMarker, 40, 0.0};
const OdDbFieldDef kHeight{kMarker, 41, 0.0};
const OdDbFieldDef kStatus{kMarker, 68, 0};
const OdDbFieldDef kNumber{kMarker, 69, 0};
const OdDbFieldDef kViewCenter{kMarker, 12, 0.0, 0.0, 0.0};
const OdDbFieldDef kDirection{kMarker, 16, 0.0, 0.0, 1.0};
const OdDbFieldDef kTarget{kMarker, 17, 0.0, 0.0, 0.0};
const OdDbFieldDef kViewHeight{kMarker, 45, 1.0};
const OdDbFieldDef kTwist{kMarker, 51, 0.0};
const OdDbFieldDef kClipEntity{kMarker, 340, 0};
const OdDbFieldTable s_fields(kMarker, {kCenter, kWidth, kHeight, kStatus, kNumber, kViewCenter,
                                        kDirection, kTarget, kViewHeight, kTwist, kClipEntity});
} // namespace

OdDbViewport::OdDbViewport()
{
    appendSubclassMarker(kMarker);
}

OdInt16 OdDbViewport::number() const
{
    return static_cast<OdInt16>(fieldInt(kNumber));
}

OdGePoint3d OdDbViewport::centerPoint() const
{
    return fieldPoint(kCenter);
}

void OdDbViewport::setCenterPoint(const OdGePoint3d& center)
{
    setFieldPoint(kCenter, center);
}

double OdDbViewport::width() const
{
    return fieldReal(kWidth);
}

void OdDbViewport::setWidth(double width)
{
    setFieldReal(kWidth, width);
}

double OdDbViewport::height() const
{
    return fieldReal(kHeight);
}

void OdDbViewport::setHeight(double height)
{
    setFieldReal(kHeight, height);
}

OdGePoint2d OdDbViewport::viewCenter() const
{
    return fieldPoint2d(kViewCenter);
}

void OdDbViewport::setViewCenter(const OdGePoint2d& center)
{
    setFieldPoint2d(kViewCenter, center);
}

double OdDbViewport::viewHeight() const
{
    return fieldReal(kViewHeight);
}

OdResult OdDbViewport::setViewHeight(double height)
{
    if (!(height > 0.0))
        return eInvalidInput;
    setFieldReal(kViewHeight, height);
    return eOk;
}

OdGePoint3d OdDbViewport::viewTarget() const
{
    return fieldPoint(kTarget);
}

void OdDbViewport::setViewTarget(const OdGePoint3d& target)
{
    setFieldPoint(kTarget, target);
}

OdGeVector3d OdDbViewport::viewDirection() const
{
    return fieldVector(kDirection);
}

void OdDbViewport::setViewDirection(const OdGeVector3d& direction)
{
    if (direction.isZeroLength())
        throw OdError(eInvalidInput);
    setFieldVector(kDirection, direction);
}

double OdDbViewport::twistAngle() const
{
    return fieldReal(kTwist);
}

void OdDbViewport::setTwistAngle(double angle)
{
    setFieldReal(kTwist, angle);
}

bool OdDbViewport::isOn() const
{
    return fieldInt(kStatus) > 0;
}

void OdDbViewport::setOn()
{
    if (!isOn())
        setFieldInt(kStatus, 1);
}

void OdDbViewport::setOff()
{
    setFieldInt(kStatus, 0);
}

OdDbObjectId OdDbViewport::nonRectClipEntityId() const
{
    return fieldId(kClipEntity);
}

void OdDbViewport::setNonRectClipEntityId(const OdDbObjectId& id)
{
    setFieldId(kClipEntity, id);
}

OdResult OdDbViewport::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    OdGePoint3d center = centerPoint();
    setCenterPoint(center.transformBy(xform));
    setWidth(width() * scale);
    setHeight(height() * scale);
    return eOk;
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdGeVector3d half(width() / 2.0, height() / 2.0, 0.0);
    extents = OdGeExtents3d();
    extents.addPoint(centerPoint() - half);
    extents.addPoint(centerPoint() + half);
    return eOk;
}

OdResult OdDbViewport::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const double w = width() / 2.0;
    const double h = height() / 2.0;
    const OdGePoint3d c = centerPoint();
    gripPoints.append(c + OdGeVector3d(-w, -h, 0.0));
    gripPoints.append(c + OdGeVector3d(w, -h, 0.0));
    gripPoints.append(c + OdGeVector3d(w, h, 0.0));
    gripPoints.append(c + OdGeVector3d(-w, h, 0.0));
    return eOk;
}
