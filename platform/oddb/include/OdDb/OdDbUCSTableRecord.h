#pragma once
// Named user coordinate system: origin and axes.

#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbUCSTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbUCSTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbUCSTableRecord";
    OdDbUCSTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    OdGePoint3d origin() const;
    void setOrigin(const OdGePoint3d& origin);
    OdGeVector3d xAxis() const;
    void setXAxis(const OdGeVector3d& axis);
    OdGeVector3d yAxis() const;
    void setYAxis(const OdGeVector3d& axis);
};

using OdDbUCSTableRecordPtr = OdSmartPtr<OdDbUCSTableRecord>;
