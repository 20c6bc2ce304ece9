#pragma once
// The program's 2D polyline vertex: files exactly as the CAD library's OdDb2dVertex. Unregistered
// at start; a command module that calls rxInit makes the CAD library create it
// wherever it would create its own class, until it calls rxUninit.

#include "documents/TqVertex.h"

#include <OdDb/OdDb2dVertex.h>

class CTq2dPolylineVertex : public CTqVertex<OdDb2dVertex>
{
    ODRX_DECLARE_MEMBERS(CTq2dPolylineVertex);

public:
    ~CTq2dPolylineVertex() override = default;
};

using CTq2dPolylineVertexPtr = OdSmartPtr<CTq2dPolylineVertex>;
