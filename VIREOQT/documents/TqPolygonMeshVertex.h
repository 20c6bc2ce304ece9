#pragma once
// The program's polygon mesh vertex: files exactly as the CAD library's OdDbPolygonMeshVertex.
// Unregistered at start; a command module that calls rxInit makes the CAD library create it
// wherever it would create its own class, until it calls rxUninit.

#include "documents/TqVertex.h"

#include <OdDb/OdDbPolygonMeshVertex.h>

class CTqPolygonMeshVertex : public CTqVertex<OdDbPolygonMeshVertex>
{
    ODRX_DECLARE_MEMBERS(CTqPolygonMeshVertex);

public:
    ~CTqPolygonMeshVertex() override = default;
};

using CTqPolygonMeshVertexPtr = OdSmartPtr<CTqPolygonMeshVertex>;
