#pragma once
// Model-space viewport record ("*Active" is the current one): corners, view, render
// mode, grid and snap settings (the taken-over GRIDMODE, SNAPMODE, ... read these).

#include <OdDb/OdDbAbstractViewTableRecord.h>

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbViewportTableRecord";
    OdDbViewportTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    OdGePoint2d lowerLeftCorner() const;
    void setLowerLeftCorner(const OdGePoint2d& point);
    OdGePoint2d upperRightCorner() const;
    void setUpperRightCorner(const OdGePoint2d& point);
    // Height times the stored aspect ratio.
    double width() const;
    void setWidth(double width);
    OdInt16 viewMode() const;
    // 0 = 2D optimised.
    OdInt16 renderMode() const;
    void setRenderMode(OdInt16 mode);
    bool gridEnabled() const;
    void setGridEnabled(bool on);
    OdGePoint2d gridIncrements() const;
    void setGridIncrements(const OdGePoint2d& increments);
    bool snapEnabled() const;
    void setSnapEnabled(bool on);
    OdGePoint2d snapIncrements() const;
    void setSnapIncrements(const OdGePoint2d& increments);
    OdGePoint2d snapBase() const;
    void setSnapBase(const OdGePoint2d& base);
    double snapAngle() const;
    void setSnapAngle(double angle);
    bool isometricSnapEnabled() const;
    void setIsometricSnapEnabled(bool on);
    OdInt16 snapPair() const;
    void setSnapPair(OdInt16 pair);
    OdInt16 ucsIcon() const;
    void setUcsIcon(OdInt16 flags);
    bool ucsFollow() const;
    void setUcsFollow(bool on);
    bool isUcsSavedWithViewport() const;
    void setUcsPerViewport(bool on);
    bool perspectiveEnabled() const;
    void setPerspectiveEnabled(bool on);

    // Circle zoom percent.
    OdInt16 circleSides() const;
    void setCircleSides(OdInt16 sides);
    bool fastZoomsEnabled() const;
    void setFastZoomsEnabled(bool on);
    // The named UCS of the viewport (null for none) and its orthographic kind:
    // 0 none, 1 top, 2 bottom, 3 front, 4 back, 5 left, 6 right.
    OdDbObjectId ucsName() const;
    void setUcsName(const OdDbObjectId& ucsId);
    OdInt16 orthographicUcs() const;
    void setOrthographicUcs(OdInt16 kind);
    double elevation() const;
    void setElevation(double elevation);
};

using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
