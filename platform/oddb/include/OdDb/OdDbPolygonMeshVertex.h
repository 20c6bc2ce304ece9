#pragma once
// VERTEX of a polygon mesh (world position 10; flags 70: 64).

#include <OdDb/OdDbWorldVertex.h>

class OdDbPolygonMeshVertex : public OdDbWorldVertex
{
    ODRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolygonMeshVertex";
    OdDbPolygonMeshVertex() : OdDbWorldVertex(kMarker) {}
};

using OdDbPolygonMeshVertexPtr = OdSmartPtr<OdDbPolygonMeshVertex>;
