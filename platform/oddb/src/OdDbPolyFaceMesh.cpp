#include <OdDb/OdDbPolyFaceMesh.h>

#include "GeoVertexPoints.h"

ODDB_DEFINE_MEMBERS(OdDbPolyFaceMesh, OdDbEntity, L"POLYLINE")

namespace
{
const OdChar* const kPolyFaceMeshMarker = OdDbPolyFaceMesh::kMarker;
const OdDbFieldDef kVertices{kPolyFaceMeshMarker, 71, 0};
const OdDbFieldDef kFaces{kPolyFaceMeshMarker, 72, 0};
const OdDbFieldTable s_polyFaceMeshFields(
    kPolyFaceMeshMarker,
    {{kPolyFaceMeshMarker, 66, 1}, {kPolyFaceMeshMarker, 10, 0.0, 0.0, 0.0}, {kPolyFaceMeshMarker, 70, 64}, kVertices, kFaces});
} // namespace

OdDbPolyFaceMesh::OdDbPolyFaceMesh()
    : OdDbVertexMesh(&oddbgeo::vertexExtents<OdDbPolyFaceMeshVertex>)
{
    appendSubclassMarker(kPolyFaceMeshMarker);
}

OdInt16 OdDbPolyFaceMesh::numVertices() const
{
    return static_cast<OdInt16>(fieldInt(kVertices));
}

OdInt16 OdDbPolyFaceMesh::numFaces() const
{
    return static_cast<OdInt16>(fieldInt(kFaces));
}

OdDbObjectId OdDbPolyFaceMesh::appendVertex(OdDbPolyFaceMeshVertex* pVertex)
{
    const OdDbObjectId id = appendVertexOf(this, pVertex);
    oddbgeo::ensureField(*this, kPolyFaceMeshMarker, 66, 1);
    oddbgeo::ensureField(*this, kPolyFaceMeshMarker, 70, 64);
    oddbgeo::ensureField(*pVertex, OdDbPolyFaceMeshVertex::kMarker, 70, 192);
    setFieldInt(kVertices, numVertices() + 1);
    return id;
}

OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(OdDbFaceRecord* pFace)
{
    const OdDbObjectId id = appendVertexOf(this, pFace);
    oddbgeo::ensureField(*pFace, OdDbFaceRecord::kMarker, 70, 128);
    setFieldInt(kFaces, numFaces() + 1);
    return id;
}
