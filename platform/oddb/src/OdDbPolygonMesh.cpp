#include <OdDb/OdDbPolygonMesh.h>

#include "GeoVertexPoints.h"

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include <algorithm>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, L"POLYLINE")

namespace
{
const OdChar* const kPolygonMeshMarker = OdDbPolygonMesh::kMarker;
const OdDbFieldDef kPolygonMeshFlags{kPolygonMeshMarker, 70, 16};
const OdDbFieldDef kM{kPolygonMeshMarker, 71, 0};
const OdDbFieldDef kN{kPolygonMeshMarker, 72, 0};
const OdDbFieldDef kSmoothM{kPolygonMeshMarker, 73, 0};
const OdDbFieldDef kSmoothN{kPolygonMeshMarker, 74, 0};
const OdDbFieldDef kSurfaceType{kPolygonMeshMarker, 75, 0};
const OdDbFieldTable s_polygonMeshFields(kPolygonMeshMarker, {{kPolygonMeshMarker, 66, 1},
                                        {kPolygonMeshMarker, 10, 0.0, 0.0, 0.0},
                                        kPolygonMeshFlags,
                                        kM,
                                        kN,
                                        kSmoothM,
                                        kSmoothN,
                                        kSurfaceType});
constexpr OdInt64 kMClosed = 1;
constexpr OdInt64 kNClosed = 32;
constexpr OdInt64 kSmoothed = 4;
// Vertex flags: a point of the smoothed surface, and a control point of its frame.
constexpr OdInt64 kFittedVertex = 8;
constexpr OdInt64 kFrameVertex = 16;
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

// The grid lines in both directions, M rows of N vertices stored row by row. A
// smoothed surface draws its fitted points when it holds all of them, otherwise its
// frame; a mesh short of vertices draws only its complete rows.
bool OdDbPolygonMesh::subWorldDraw(OdGiWorldDraw* pWd) const
{
    try
    {
        std::vector<OdGePoint3d> frame;
        std::vector<OdGePoint3d> fitted;
        for (const OdDbObjectId& id : vertexIds())
        {
            OdDbObjectPtr object = id.openObject();
            const auto* pVertex = dynamic_cast<const OdDbPolygonMeshVertex*>(object.get());
            if (pVertex == nullptr)
                continue;
            const OdInt64 flags =
                pVertex->fieldInt(OdDbFieldDef(OdDbPolygonMeshVertex::kMarker, 70, 64));
            if ((flags & kFittedVertex) != 0 && (flags & kFrameVertex) == 0)
                fitted.push_back(pVertex->position());
            else
                frame.push_back(pVertex->position());
        }

        OdInt64 rows = fieldInt(kM);
        OdInt64 columns = fieldInt(kN);
        const std::vector<OdGePoint3d>* points = &frame;
        const OdInt64 surfaceType = fieldInt(kSurfaceType);
        const OdInt64 smoothRows = fieldInt(kSmoothM);
        const OdInt64 smoothColumns = fieldInt(kSmoothN);
        if ((fieldInt(kPolygonMeshFlags) & kSmoothed) != 0 &&
            (surfaceType == 5 || surfaceType == 6 || surfaceType == 8) && smoothRows > 0 &&
            smoothColumns > 0 && OdInt64(fitted.size()) >= smoothRows * smoothColumns)
        {
            rows = smoothRows;
            columns = smoothColumns;
            points = &fitted;
        }
        if (rows < 1 || columns < 1)
            return true;
        rows = std::min(rows, OdInt64(points->size()) / columns);

        std::vector<OdGePoint3d> line;
        auto draw = [&](bool closed)
        {
            if (closed && line.size() > 2)
                line.push_back(line.front());
            if (line.size() > 1)
                pWd->geometry().polyline(OdInt32(line.size()), line.data(), nullptr, -1);
        };
        for (OdInt64 m = 0; m < rows; ++m)
        {
            line.assign(points->begin() + m * columns, points->begin() + (m + 1) * columns);
            draw(isNClosed());
        }
        for (OdInt64 n = 0; n < columns; ++n)
        {
            line.clear();
            for (OdInt64 m = 0; m < rows; ++m)
                line.push_back((*points)[size_t(m * columns + n)]);
            draw(isMClosed());
        }
    }
    catch (const OdError&)
    {
        // A mesh whose parts cannot be read draws what it could.
    }
    return true;
}
