// Polyface and polygon meshes draw their edges: a polyface each visible edge of each
// face between the corners it names, in the face's own colour where it has one; a
// polygon mesh its grid lines both ways, closed as its flags say. Read from
// meshes.dxf (make_mesh_fixture.py).
#include "CoreTestSupport.h"
#include "DxfTestData.h"
#include "NoOpWorldDraw.h"

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdRoot/OdMemoryStream.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct MeshLine
{
    std::vector<OdGePoint3d> points;
    OdUInt16 color;
};

class MeshEdgeGeometry : public NoOpWorldGeometry
{
public:
    OdGiSubEntityTraits* traits = nullptr;
    std::vector<MeshLine> lines;

    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*,
                  OdGsMarker) override
    {
        lines.push_back({std::vector<OdGePoint3d>(points, points + count), traits->color()});
    }
};

struct MeshDrawBase : WatchingWorldDraw<MeshEdgeGeometry>
{
    MeshDrawBase()
    {
        drawn.traits = &traits;
        traits.setColor(2);
    }
};
using MeshDraw = OdStaticRxObject<MeshDrawBase>;

bool meshLineIs(const std::vector<OdGePoint3d>& drawn, const std::vector<OdGePoint3d>& expected)
{
    if (drawn.size() != expected.size())
        return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].distanceTo(expected[i]) > 1e-9)
            return false;
    return true;
}

class MeshDrawing : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        coretest::CoreTest::SetUp();
        drawing = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        oddbReadDxf(drawing.get(), dxftest::fixtureStream("meshes.dxf").get());
        OdDbObjectPtr space = drawing->getModelSpaceId().openObject();
        for (OdDbObjectIteratorPtr it = OdDbBlockTableRecord::cast(space.get())->newIterator();
             !it->done(); it->step())
        {
            OdDbEntityPtr entity = it->entity();
            if (OdDbPolyFaceMeshPtr face = OdDbPolyFaceMesh::cast(entity.get()); !face.isNull())
                polyfaces.push_back(face);
            else if (OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::cast(entity.get()); !mesh.isNull())
                meshes.push_back(mesh);
        }
    }

    OdDbDatabasePtr drawing;
    std::vector<OdDbPolyFaceMeshPtr> polyfaces;
    std::vector<OdDbPolygonMeshPtr> meshes;
};

// Square (1, 2, -3, 4): three edges, none from corner 3 to 4. Triangle (1, 2, 9) in
// colour 5: only 1 to 2, as 9 is past the four corners.
TEST_F(MeshDrawing, PolyfaceDrawsVisibleEdgesOfEachFace)
{
    ASSERT_EQ(polyfaces.size(), 1u);
    MeshDraw draw;
    EXPECT_TRUE(polyfaces[0]->subWorldDraw(&draw));
    const std::vector<MeshLine>& lines = draw.drawn.lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(meshLineIs(lines[0].points, {{0, 0, 0}, {10, 0, 0}}));
    EXPECT_TRUE(meshLineIs(lines[1].points, {{10, 0, 0}, {10, 10, 0}}));
    EXPECT_TRUE(meshLineIs(lines[2].points, {{0, 10, 0}, {0, 0, 0}}));
    EXPECT_TRUE(meshLineIs(lines[3].points, {{0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(lines[0].color, 2);
    EXPECT_EQ(lines[2].color, 2);
    EXPECT_EQ(lines[3].color, 5);
    EXPECT_EQ(draw.traits.color(), 2);

    OdGeExtents3d extents;
    ASSERT_EQ(polyfaces[0]->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo({10, 10, 0}));
}

// Face records naming corners that are not there (0 first, negative past the end,
// a lone corner) draw nothing and do not fail.
TEST_F(MeshDrawing, PolyfaceSkipsCornersThatAreNotThere)
{
    ASSERT_EQ(polyfaces.size(), 1u);
    const std::vector<OdDbObjectId> ids = polyfaces[0]->vertexIds();
    struct Case
    {
        OdInt16 numbers[4];
        size_t lines;
    };
    const Case cases[] = {{{0, 1, 2, 3}, 0}, {{-7, 2, 3, 0}, 1}, {{3, 0, 0, 0}, 0},
                          {{1, 3, 0, 0}, 1}, {{32767, -32767, 4, 2}, 1}};
    for (const Case& c : cases)
    {
        OdDbFaceRecordPtr record;
        for (const OdDbObjectId& id : ids)
            if (record.isNull())
                record = OdDbFaceRecord::cast(id.openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(record.isNull());
        for (OdUInt16 i = 0; i < 4; ++i)
        {
            record->setVertexAt(i, c.numbers[i]);
            if (c.numbers[i] < 0)
                record->makeEdgeInvisibleAt(i);
            else
                record->makeEdgeVisibleAt(i);
        }
        record.release();
        MeshDraw draw;
        EXPECT_TRUE(polyfaces[0]->subWorldDraw(&draw));
        // The second face still draws its one edge.
        EXPECT_EQ(draw.drawn.lines.size(), c.lines + 1) << c.numbers[0] << " " << c.numbers[1];
    }
}

// 3 x 3 closed in N: rows of three and back to the first, open columns of three.
TEST_F(MeshDrawing, PolygonMeshDrawsTheGridClosedAsFlagged)
{
    ASSERT_EQ(meshes.size(), 3u);
    MeshDraw draw;
    EXPECT_TRUE(meshes[0]->subWorldDraw(&draw));
    const std::vector<MeshLine>& lines = draw.drawn.lines;
    ASSERT_EQ(lines.size(), 6u);
    for (int m = 0; m < 3; ++m)
        EXPECT_TRUE(meshLineIs(lines[m].points, {{20, 10.0 * m, 1},
                                               {25, 10.0 * m, 1},
                                               {30, 10.0 * m, 1},
                                               {20, 10.0 * m, 1}}));
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(meshLineIs(lines[3 + n].points,
                             {{20 + 5.0 * n, 0, 1}, {20 + 5.0 * n, 10, 1}, {20 + 5.0 * n, 20, 1}}));
    EXPECT_EQ(lines[0].color, 2);
}

// Smoothing into 3 x 3 points the mesh does not hold: its 3 x 2 frame, closed in M.
TEST_F(MeshDrawing, PolygonMeshWithoutItsSmoothedPointsDrawsItsFrame)
{
    ASSERT_EQ(meshes.size(), 3u);
    MeshDraw draw;
    EXPECT_TRUE(meshes[1]->subWorldDraw(&draw));
    const std::vector<MeshLine>& lines = draw.drawn.lines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(meshLineIs(lines[0].points, {{40, 0, 0}, {45, 0, 0}}));
    EXPECT_TRUE(meshLineIs(lines[3].points, {{40, 0, 0}, {40, 10, 0}, {40, 20, 0}, {40, 0, 0}}));
}

// Smoothed, holding its 2 x 2 fitted points after its frame: the fitted points only.
TEST_F(MeshDrawing, SmoothedPolygonMeshDrawsItsFittedPoints)
{
    ASSERT_EQ(meshes.size(), 3u);
    MeshDraw draw;
    EXPECT_TRUE(meshes[2]->subWorldDraw(&draw));
    const std::vector<MeshLine>& lines = draw.drawn.lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(meshLineIs(lines[0].points, {{61, 0, 0}, {66, 0, 0}}));
    EXPECT_TRUE(meshLineIs(lines[1].points, {{61, 10, 0}, {66, 10, 0}}));
    EXPECT_TRUE(meshLineIs(lines[2].points, {{61, 0, 0}, {61, 10, 0}}));
    EXPECT_TRUE(meshLineIs(lines[3].points, {{66, 0, 0}, {66, 10, 0}}));
}

// Fewer vertices than M x N: only the complete rows; none at all: nothing.
TEST_F(MeshDrawing, PolygonMeshShortOfVerticesDrawsItsCompleteRows)
{
    ASSERT_EQ(meshes.size(), 3u);
    {
        OdDbObjectPtr open = meshes[0]->objectId().openObject(OdDb::kForWrite);
        OdDbPolygonMesh::cast(open.get())->setMSize(5);
    }
    MeshDraw draw;
    EXPECT_TRUE(meshes[0]->subWorldDraw(&draw));
    EXPECT_EQ(draw.drawn.lines.size(), 6u);

    OdDbPolygonMeshPtr empty = OdDbPolygonMesh::createObject();
    empty->setMSize(4);
    empty->setNSize(4);
    MeshDraw none;
    EXPECT_TRUE(empty->subWorldDraw(&none));
    EXPECT_TRUE(none.drawn.lines.empty());
    OdDbPolyFaceMeshPtr emptyFace = OdDbPolyFaceMesh::createObject();
    EXPECT_TRUE(emptyFace->subWorldDraw(&none));
    EXPECT_TRUE(none.drawn.lines.empty());
}

} // namespace
