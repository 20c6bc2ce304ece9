#pragma once
// VERTEX holding a corner of a polyface mesh (world position 10; flags 70: 64 + 128).

#include <OdDb/OdDbWorldVertex.h>

class OdDbPolyFaceMeshVertex : public OdDbWorldVertex
{
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolyFaceMeshVertex";
    OdDbPolyFaceMeshVertex() : OdDbWorldVertex(kMarker) {}
};

using OdDbPolyFaceMeshVertexPtr = OdSmartPtr<OdDbPolyFaceMeshVertex>;
