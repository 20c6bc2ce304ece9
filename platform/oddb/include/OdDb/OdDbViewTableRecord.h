#pragma once
// Named view: centre, size, target and direction.

#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbViewTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbViewTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbViewTableRecord";
    OdDbViewTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    OdGePoint2d centerPoint() const;
    void setCenterPoint(const OdGePoint2d& point);
    double height() const;
    void setHeight(double height);
    double width() const;
    void setWidth(double width);
    OdGePoint3d target() const;
    void setTarget(const OdGePoint3d& target);
    OdGeVector3d viewDirection() const;
    void setViewDirection(const OdGeVector3d& direction);

    double lensLength() const;
    void setLensLength(double length);
    double frontClipDistance() const;
    void setFrontClipDistance(double distance);
    double backClipDistance() const;
    void setBackClipDistance(double distance);
    double viewTwist() const;
    void setViewTwist(double angle);
    // Flag 1 of group 70.
    bool isPaperspaceView() const;
    void setIsPaperspaceView(bool paperspace);
    // Whether a UCS is saved with the view, and the named UCS it is (null for none).
    bool isUcsAssociatedToView() const;
    OdDbObjectId ucsName() const;
    void setUcs(const OdDbObjectId& ucsId);
    void disassociateUcsFromView();
};

using OdDbViewTableRecordPtr = OdSmartPtr<OdDbViewTableRecord>;
