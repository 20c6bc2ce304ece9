#pragma once
// POLYLINE entity as a polygon mesh: an M x N grid of vertices
// (OdDbPolygonMeshVertex) ("AcDbPolygonMesh" section: 66, 10, 70 flags 16 with 1
// closed in M and 32 closed in N, 71 M size, 72 N size, 73/74 smoothed sizes, 75
// surface type).

#include <OdDb/OdDbPolygonMeshVertex.h>
#include <OdDb/OdDbVertexMesh.h>

class OdDbPolygonMesh : public OdDbVertexMesh
{
    ODRX_DECLARE_MEMBERS(OdDbPolygonMesh);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolygonMesh";
    OdDbPolygonMesh();

    OdInt16 mSize() const;
    void setMSize(OdInt16 size);
    OdInt16 nSize() const;
    void setNSize(OdInt16 size);
    bool isMClosed() const;
    bool isNClosed() const;
    void makeMClosed();
    void makeNClosed();
    OdDbObjectId appendVertex(OdDbPolygonMeshVertex* pVertex);

    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
};

using OdDbPolygonMeshPtr = OdSmartPtr<OdDbPolygonMesh>;
