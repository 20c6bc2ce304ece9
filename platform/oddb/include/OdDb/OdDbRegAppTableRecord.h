#pragma once
// Registered application record: the names extended data may use.

#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbRegAppTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbRegAppTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbRegAppTableRecord";
    OdDbRegAppTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }
};

using OdDbRegAppTableRecordPtr = OdSmartPtr<OdDbRegAppTableRecord>;
