#pragma once
// The program's polyface mesh vertex: files exactly as the CAD library's OdDbPolyFaceMeshVertex.
// Unregistered at start; a command module that calls rxInit makes the CAD library create it
// wherever it would create its own class, until it calls rxUninit.

#include "documents/TqVertex.h"

#include <OdDb/OdDbPolyFaceMeshVertex.h>

class CTqPolyFaceMeshVertex : public CTqVertex<OdDbPolyFaceMeshVertex>
{
    ODRX_DECLARE_MEMBERS(CTqPolyFaceMeshVertex);

public:
    ~CTqPolyFaceMeshVertex() override = default;
};

using CTqPolyFaceMeshVertexPtr = OdSmartPtr<CTqPolyFaceMeshVertex>;
