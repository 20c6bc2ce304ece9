#include <OdDb/OdDbViewport.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoEntityUtil.h"

ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity, L"VIEWPORT")

using namespace oddbgeo;

namespace
{
const OdChar* const kViewportMarker = OdDbViewport::kMarker;
const OdDbFieldDef kViewportCenter{kViewportMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kViewportWidth{kViewportMarker, 40, 0.0};
const OdDbFieldDef kViewportHeight{kViewportMarker, 41, 0.0};
const OdDbFieldDef kStatus{kViewportMarker, 68, 0};
const OdDbFieldDef kNumber{kViewportMarker, 69, 0};
const OdDbFieldDef kViewCenter{kViewportMarker, 12, 0.0, 0.0, 0.0};
const OdDbFieldDef kViewportDirection{kViewportMarker, 16, 0.0, 0.0, 1.0};
const OdDbFieldDef kTarget{kViewportMarker, 17, 0.0, 0.0, 0.0};
const OdDbFieldDef kViewHeight{kViewportMarker, 45, 1.0};
const OdDbFieldDef kTwist{kViewportMarker, 51, 0.0};
const OdDbFieldDef kClipEntity{kViewportMarker, 340, 0};
const OdDbFieldDef kFlags{kViewportMarker, 90, 0};
constexpr OdInt64 kLockedFlag = 0x4000;
// Set by programs that turn a viewport off by its flags alone, its status left on.
constexpr OdInt64 kOffFlag = 0x20000;
// Group codes of the frozen-layer list: the current one and the one of older files.
constexpr int kFrozenLayerCodes[] = {331, 341};
const OdDbFieldTable s_viewportFields(kViewportMarker, {kViewportCenter, kViewportWidth, kViewportHeight, kStatus, kNumber, kViewCenter,
                                        kViewportDirection, kTarget, kViewHeight, kTwist, kClipEntity});
} // namespace

bool OdDbViewport::isOverallViewport() const
{
    if (number() != 0)
        return number() == 1;
    OdDbObjectPtr owner = ownerId().openObject();
    const auto* block = dynamic_cast<const OdDbBlockTableRecord*>(owner.get());
    if (block == nullptr)
        return false;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        if (!OdDbViewport::cast(it->entity().get()).isNull())
            return it->objectId() == objectId();
    return false;
}

OdDbViewport::OdDbViewport()
{
    appendSubclassMarker(kViewportMarker);
}

OdInt16 OdDbViewport::number() const
{
    return static_cast<OdInt16>(fieldInt(kNumber));
}

OdGePoint3d OdDbViewport::centerPoint() const
{
    return fieldPoint(kViewportCenter);
}

void OdDbViewport::setCenterPoint(const OdGePoint3d& center)
{
    setFieldPoint(kViewportCenter, center);
}

double OdDbViewport::width() const
{
    return fieldReal(kViewportWidth);
}

void OdDbViewport::setWidth(double width)
{
    setFieldReal(kViewportWidth, width);
}

double OdDbViewport::height() const
{
    return fieldReal(kViewportHeight);
}

void OdDbViewport::setHeight(double height)
{
    setFieldReal(kViewportHeight, height);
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
    return fieldVector(kViewportDirection);
}

void OdDbViewport::setViewDirection(const OdGeVector3d& direction)
{
    if (direction.isZeroLength())
        throw OdError(eInvalidInput);
    setFieldVector(kViewportDirection, direction);
}

double OdDbViewport::twistAngle() const
{
    return fieldReal(kTwist);
}

void OdDbViewport::setTwistAngle(double angle)
{
    setFieldReal(kTwist, angle);
}

// A status of -1 is a viewport that is on but was left out of the last regeneration
// (off the screen, or past the count of active viewports): it still shows its view.
bool OdDbViewport::isOn() const
{
    return fieldInt(kStatus) != 0 && (fieldInt(kFlags) & kOffFlag) == 0;
}

void OdDbViewport::setOn()
{
    if (fieldInt(kStatus) == 0)
        setFieldInt(kStatus, 1);
    if ((fieldInt(kFlags) & kOffFlag) != 0)
        setFieldInt(kFlags, fieldInt(kFlags) & ~kOffFlag);
}

void OdDbViewport::setOff()
{
    setFieldInt(kStatus, 0);
}

bool OdDbViewport::isLocked() const
{
    return (fieldInt(kFlags) & kLockedFlag) != 0;
}

void OdDbViewport::getFrozenLayerList(OdDbObjectIdArray& ids) const
{
    ids.clear();
    for (const int code : kFrozenLayerCodes)
        for (int occurrence = 0;; ++occurrence)
        {
            const OdDbDxfItem* item = findField(kViewportMarker, code, occurrence);
            if (item == nullptr)
                break;
            if (item->id() != nullptr)
                ids.append(OdDbObjectId(item->id()));
        }
}

OdDbObjectId OdDbViewport::nonRectClipEntityId() const
{
    return fieldId(kClipEntity);
}

void OdDbViewport::setNonRectClipEntityId(const OdDbObjectId& id)
{
    setFieldId(kClipEntity, id);
}

bool OdDbViewport::subWorldDraw(OdGiWorldDraw* pWd) const
{
    if (!isOn() || isOverallViewport())
        return true;
    const OdGePoint3d c = centerPoint();
    const double w = width() / 2.0;
    const double h = height() / 2.0;
    const OdGePoint3d frame[5] = {OdGePoint3d(c.x - w, c.y - h, c.z), OdGePoint3d(c.x + w, c.y - h, c.z),
                                  OdGePoint3d(c.x + w, c.y + h, c.z), OdGePoint3d(c.x - w, c.y + h, c.z),
                                  OdGePoint3d(c.x - w, c.y - h, c.z)};
    pWd->geometry().polyline(5, frame, nullptr, -1);
    return true;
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
    // The sheet's own window is not an object to reshape.
    if (isOverallViewport())
        return eOk;
    const double w = width() / 2.0;
    const double h = height() / 2.0;
    const OdGePoint3d c = centerPoint();
    gripPoints.append(c + OdGeVector3d(-w, -h, 0.0));
    gripPoints.append(c + OdGeVector3d(w, -h, 0.0));
    gripPoints.append(c + OdGeVector3d(w, h, 0.0));
    gripPoints.append(c + OdGeVector3d(-w, h, 0.0));
    return eOk;
}
