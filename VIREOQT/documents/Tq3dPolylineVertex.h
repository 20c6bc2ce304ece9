#pragma once
// The program's 3D polyline vertex: files exactly as the CAD library's OdDb3dPolylineVertex.
// Unregistered at start; a command module that calls rxInit makes the CAD library create it
// wherever it would create its own class, until it calls rxUninit.

#include "documents/TqVertex.h"

#include <OdDb/OdDb3dPolylineVertex.h>

class CTq3dPolylineVertex : public CTqVertex<OdDb3dPolylineVertex>
{
    ODRX_DECLARE_MEMBERS(CTq3dPolylineVertex);

public:
    ~CTq3dPolylineVertex() override = default;
};

using CTq3dPolylineVertexPtr = OdSmartPtr<CTq3dPolylineVertex>;
