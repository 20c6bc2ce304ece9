#pragma once
// ENDBLK entity: closes a block definition; owned by its block table record, no data
// of its own ("AcDbBlockEnd" section).

#include <OdDb/OdDbEntity.h>

class OdDbBlockEnd : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbBlockEnd);

public:
    static constexpr const OdChar* kMarker = L"AcDbBlockEnd";
    OdDbBlockEnd();
};

using OdDbBlockEndPtr = OdSmartPtr<OdDbBlockEnd>;
