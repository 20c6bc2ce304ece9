#include <OdDb/OdDbPolygonMesh.h>

#include "GeoVertexPoints.h"

ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, L"POLYLINE")

namespace
{
const OdChar* const kMarker = OdDbPolygonMesh::kMarker;
const OdDbFieldDef kFlags{kMarker, 70, 16};
const OdDbFieldDef kM{kMarker, 71, 0};
const OdDbFieldDef kN{kMarker, 72, 0};
const OdDbFieldTable s_fields(kMarker, {{kMarker, 66, 1},
                                        {kMarker, 10, 0.0, 0.0, 0.0},
                                        kFlags,
                                        kM,
                                        kN,
                                        {kMarker, 73, 0},
                                        {kMarker, 74, 0},
                                        {kMarker, 75, 0}});
constexpr OdInt64 kMClosed = 1;
constexpr OdInt64 kNClosed = 32;
} // namespace

OdDbPolygonMesh::OdDbPolygonMesh()
{
    appendSubclassMarker(kMarker);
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
    return (fieldInt(kFlags) & kMClosed) != 0;
}

bool OdDbPolygonMesh::isNClosed() const
{
    return (fieldInt(kFlags) & kNClosed) != 0;
}

void OdDbPolygonMesh::makeMClosed()
{
    setFieldInt(kFlags, fieldInt(kFlags) | kMClosed);
}

void OdDbPolygonMesh::makeNClosed()
{
    setFieldInt(kFlags, fieldInt(kFlags) | kNClosed);
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* pVertex)
{
    const OdDbObjectId id = appendVertexOf(this, pVertex);
    oddbgeo::ensureField(*this, kMarker, 66, 1);
    oddbgeo::ensureField(*this, kMarker, 70, 16);
    oddbgeo::ensureField(*pVertex, OdDbPolygonMeshVertex::kMarker, 70, 64);
    return id;
}

OdResult OdDbPolygonMesh::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    oddbgeo::transformVertices(*this, xform);
    return eOk;
}

OdResult OdDbPolygonMesh::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::vertexExtents<OdDbPolygonMeshVertex>(*this, extents);
}
