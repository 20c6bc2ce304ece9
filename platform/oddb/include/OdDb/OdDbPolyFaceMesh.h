#pragma once
// POLYLINE entity as a polyface mesh: corner vertices (OdDbPolyFaceMeshVertex)
// followed by faces (OdDbFaceRecord) ("AcDbPolyFaceMesh" section: 66, 10, 70 flags
// 64, 71 number of corners, 72 number of faces).

#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbVertexMesh.h>

class OdDbPolyFaceMesh : public OdDbVertexMesh
{
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMesh);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolyFaceMesh";
    OdDbPolyFaceMesh();

    OdInt16 numVertices() const;
    OdInt16 numFaces() const;
    // Both keep the counts up to date.
    OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* pVertex);
    OdDbObjectId appendFaceRecord(OdDbFaceRecord* pFace);

    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
