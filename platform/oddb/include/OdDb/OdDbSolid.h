#pragma once
// SOLID entity: a filled triangle or quadrilateral (corners in the order 1, 2, 4, 3 around)
// in the "AcDbTrace" section it shares with TRACE.

#include <OdDb/OdDbTraceShape.h>

class OdDbSolid : public OdDbTraceShape
{
    ODRX_DECLARE_MEMBERS(OdDbSolid);

public:
    OdDbSolid() = default;
};

using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
