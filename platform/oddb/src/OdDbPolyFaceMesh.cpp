#include <OdDb/OdDbPolyFaceMesh.h>

#include "GeoVertexPoints.h"

#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include <vector>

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

namespace
{
// Sets a face record's own colour for its edges and gives the entity's back when
// done; by layer and by block follow the entity.
class FaceColor
{
public:
    explicit FaceColor(OdGiSubEntityTraits& traits)
        : m_traits(traits), m_colorIndex(traits.color()), m_hasTrueColor(traits.hasTrueColor()),
          m_trueColor(traits.trueColor())
    {
    }
    ~FaceColor() { restore(); }
    FaceColor(const FaceColor&) = delete;
    FaceColor& operator=(const FaceColor&) = delete;

    void apply(const OdDbFaceRecord& face)
    {
        restore();
        const OdInt16 index = face.colorIndex();
        if (index > 0 && index < 256)
            m_traits.setColor(OdUInt16(index));
    }

private:
    void restore()
    {
        m_traits.setColor(m_colorIndex);
        if (m_hasTrueColor)
            m_traits.setTrueColor(m_trueColor);
    }

    OdGiSubEntityTraits& m_traits;
    OdUInt16 m_colorIndex;
    bool m_hasTrueColor;
    OdUInt32 m_trueColor;
};
} // namespace

// Each face draws its visible edges between the corners it names, counted from 1
// among the mesh's corner vertices; a 0 ends the face early, and a number past the
// corners (damaged or hand-made files) leaves out the edges that touch it.
bool OdDbPolyFaceMesh::subWorldDraw(OdGiWorldDraw* pWd) const
{
    try
    {
        std::vector<OdGePoint3d> corners;
        std::vector<OdDbFaceRecordPtr> faces;
        for (const OdDbObjectId& id : vertexIds())
        {
            OdDbObjectPtr object = id.openObject();
            if (const auto* pCorner = dynamic_cast<const OdDbPolyFaceMeshVertex*>(object.get()))
                corners.push_back(pCorner->position());
            else if (OdDbFaceRecordPtr face = OdDbFaceRecord::cast(object.get()); !face.isNull())
                faces.push_back(face);
        }
        FaceColor color(pWd->subEntityTraits());
        for (const OdDbFaceRecordPtr& face : faces)
        {
            OdInt16 numbers[4] = {0, 0, 0, 0};
            bool visible[4] = {false, false, false, false};
            OdUInt16 count = 0;
            while (count < 4 && face->getVertexAt(count) != 0)
            {
                numbers[count] = face->getVertexAt(count);
                visible[count] = face->isEdgeVisibleAt(count);
                ++count;
            }
            // Two corners make one edge, not the same edge there and back.
            const OdUInt16 edges = count == 2 ? 1 : count;
            color.apply(*face);
            for (OdUInt16 i = 0; i < edges; ++i)
            {
                const OdInt16 from = numbers[i];
                const OdInt16 to = numbers[(i + 1) % count];
                if (!visible[i] || from < 1 || to < 1 || size_t(from) > corners.size() ||
                    size_t(to) > corners.size())
                    continue;
                const OdGePoint3d edge[2] = {corners[from - 1], corners[to - 1]};
                if (!edge[0].isEqualTo(edge[1]))
                    pWd->geometry().polyline(2, edge, nullptr, -1);
            }
        }
    }
    catch (const OdError&)
    {
        // A mesh whose parts cannot be read draws what it could.
    }
    return true;
}
