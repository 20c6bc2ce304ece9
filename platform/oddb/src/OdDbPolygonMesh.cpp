#include <OdDb/OdDbPolygonMesh.h>

#include "GeoVertexPoints.h"

ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, L"POLYLINE")

namespace
{
const OdChar* const kPolygonMeshMarker = OdDbPolygonMesh::kMarker;
const OdDbFieldDef kPolygonMeshFlags{kPolygonMeshMarker, 70, 16};
const OdDbFieldDef kM{kPolygonMeshMarker, 71, 0};
const OdDbFieldDef kN{kPolygonMeshMarker, 72, 0};
const OdDbFieldTable s_polygonMeshFields(kPolygonMeshMarker, {{kPolygonMeshMarker, 66, 1},
                                        {kPolygonMeshMarker, 10, 0.0, 0.0, 0.0},
                                        kPolygonMeshFlags,
                                        kM,
                                        kN,
                                        {kPolygonMeshMarker, 73, 0},
                                        {kPolygonMeshMarker, 74, 0},
                                        {kPolygonMeshMarker, 75, 0}});
constexpr OdInt64 kMClosed = 1;
constexpr OdInt64 kNClosed = 32;
} // namespace

OdDbPolygonMesh::OdDbPolygonMesh() : OdDbVertexMesh(&oddbgeo::vertexExtents<OdDbPolygonMeshVertex>)
{
    appendSubclassMarker(kPolygonMeshMarker);
}

OdInt16 OdDbPolygonMesh::mSize() const
{
    return static_cast<OdInt16>(fieldInt(kM));
}

void OdDbPolygonMesh::setMSize(OdInt16 size)
{
    setFieldInt(kM, size);
}

OdInt16 OdDbPolygonMesh::nSize() const
{
    return static_cast<OdInt16>(fieldInt(kN));
}

void OdDbPolygonMesh::setNSize(OdInt16 size)
{
    setFieldInt(kN, size);
}

bool OdDbPolygonMesh::isMClosed() const
{
    return (fieldInt(kPolygonMeshFlags) & kMClosed) != 0;
}

bool OdDbPolygonMesh::isNClosed() const
{
    return (fieldInt(kPolygonMeshFlags) & kNClosed) != 0;
}

void OdDbPolygonMesh::makeMClosed()
{
    setFieldInt(kPolygonMeshFlags, fieldInt(kPolygonMeshFlags) | kMClosed);
}

void OdDbPolygonMesh::makeNClosed()
{
    setFieldInt(kPolygonMeshFlags, fieldInt(kPolygonMeshFlags) | kNClosed);
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* pVertex)
{
    const OdDbObjectId id = appendVertexOf(this, pVertex);
    oddbgeo::ensureField(*this, kPolygonMeshMarker, 66, 1);
    oddbgeo::ensureField(*this, kPolygonMeshMarker, 70, 16);
    oddbgeo::ensureField(*pVertex, OdDbPolygonMeshVertex::kMarker, 70, 64);
    return id;
}
