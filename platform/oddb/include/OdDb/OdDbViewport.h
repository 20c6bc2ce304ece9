#pragma once
// VIEWPORT entity: a window of a paper-space layout onto model space ("AcDbViewport"
// section: 10 centre on the sheet, 40 width, 41 height, 68 status, 69 number, 12
// view centre in display coordinates, 16 view direction, 17 view target, 45 view
// height, 51 twist angle, 90 flags, 331 layers frozen in it, 340 clip boundary entity).

#include <OdDb/OdDbEntity.h>

class OdDbViewport : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbViewport);

public:
    static constexpr const OdChar* kMarker = L"AcDbViewport";
    OdDbViewport();

    OdInt16 number() const;
    // The sheet's own window, not an object on it: number 1, or the first viewport of
    // its block when none is numbered.
    bool isOverallViewport() const;
    OdGePoint3d centerPoint() const;
    void setCenterPoint(const OdGePoint3d& center);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);
    OdGePoint2d viewCenter() const;
    void setViewCenter(const OdGePoint2d& center);
    double viewHeight() const;
    // Not above zero gives eInvalidInput and changes nothing.
    OdResult setViewHeight(double height);
    OdGePoint3d viewTarget() const;
    void setViewTarget(const OdGePoint3d& target);
    OdGeVector3d viewDirection() const;
    void setViewDirection(const OdGeVector3d& direction);
    double twistAngle() const;
    void setTwistAngle(double angle);
    // Status 68: 0 off, above 0 on (and its stacking order).
    bool isOn() const;
    void setOn();
    void setOff();
    // Flag 90 bit 0x4000: the view inside is locked against zooming and panning.
    bool isLocked() const;
    // The layers frozen in this viewport alone (331, or 341 as older files write them).
    void getFrozenLayerList(OdDbObjectIdArray& ids) const;
    OdDbObjectId nonRectClipEntityId() const;
    void setNonRectClipEntityId(const OdDbObjectId& id);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // The sheet rectangle.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // A floating viewport that is on shows its frame on the sheet; the sheet's own
    // (overall) viewport is the paper itself and draws nothing.
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
};

using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
