#pragma once
// TRACE entity: a filled quadrilateral left by a wide line segment, in the "AcDbTrace"
// section it shares with SOLID.

#include <OdDb/OdDbTraceShape.h>

class OdDbTrace : public OdDbTraceShape
{
    ODRX_DECLARE_MEMBERS(OdDbTrace);

public:
    OdDbTrace() = default;
};

using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
