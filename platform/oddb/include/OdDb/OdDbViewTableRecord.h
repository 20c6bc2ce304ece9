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
};

using OdDbViewTableRecordPtr = OdSmartPtr<OdDbViewTableRecord>;
