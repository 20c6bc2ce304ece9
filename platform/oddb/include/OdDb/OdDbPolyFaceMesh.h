#pragma once
// POLYLINE entity as a polyface mesh: corner vertices (OdDbPolyFaceMeshVertex)
// followed by faces (OdDbFaceRecord) ("AcDbPolyFaceMesh" section: 66, 10, 70 flags
// 64, 71 number of corners, 72 number of faces).

#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbVertexOwner.h>

class OdDbPolyFaceMesh : public OdDbEntity, public OdDbVertexOwner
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

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // The corner vertices.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
