#pragma once
// Named view: centre, size, target and direction.

#include <OdDb/OdDbAbstractViewTableRecord.h>

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbViewTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbViewTableRecord";
    OdDbViewTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    double width() const;
    void setWidth(double width);
    void setFrontClipDistance(double distance);
    void setBackClipDistance(double distance);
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
