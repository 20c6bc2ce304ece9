// Old-style polylines and meshes in a drawing: vertex lists, the kinds chosen from
// items, curve queries over the drawn vertices, spline fitting, conversion from the
// lightweight polyline, and the planar fills.

#include "DxfTestData.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbClassByItems.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDxfIO.h>
#include <OdDb/OdDbFace.h>
#include <OdDb/OdDbFaceRecord.h>
#include <OdDb/OdDbPolyFaceMesh.h>
#include <OdDb/OdDbPolygonMesh.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbSolid.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <numbers>

namespace
{

constexpr double kGeoPolylinesPi = std::numbers::pi;

// Points that went through matrices or spline evaluation are compared within a tolerance, as the
// last digits of such sums may differ from the literals in the tests.
bool geoPolylinesNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
    return a.isEqualTo(b, OdGeTol(tol));
}

// Gives a test its own initialized database. The library is started before the database is made,
// and initialize() runs before addToModel() asks for the model space. TearDown() runs while db
// still holds its reference; the member goes with the fixture object afterwards.
class GeoPolylines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        // kOdRxObjAttach takes over the reference that new made instead of adding one, so the
        // database goes when the last smart pointer does.
        db = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        db->initialize();
    }
    void TearDown() override { standin::resetAll(); }

    void addToModel(OdDbEntity* pEntity)
    {
        // safeOpenObject throws when the object cannot be opened, so the cast below has an object
        // to work on. The block record stays open for write until the smart pointer leaves this
        // method.
        OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(pEntity);
    }

    // Builds a 4 by 4 square from four vertices. makeClosed() supplies the fourth side without a
    // fifth vertex, so callers find 4 vertex ids, 4 segments and a perimeter of 4 * 4 = 16. A test
    // that needs an open line calls makeOpen() and is left with three sides.
    OdDb2dPolylinePtr square2d()
    {
        OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
        // The polyline joins the drawing before it gets its vertices, which the tests later count
        // through their object ids.
        addToModel(pl.get());
        const OdGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
        for (const OdGePoint3d& c : corners)
        {
            OdDb2dVertexPtr v = OdDb2dVertex::createObject();
            v->setPosition(c);
            pl->appendVertex(v.get());
        }
        pl->makeClosed();
        return pl;
    }

    OdDbDatabasePtr db;
};

TEST_F(GeoPolylines, TwoDimensionalPolylineMeasuresItsVertices)
{
    OdDb2dPolylinePtr pl = square2d();
    // The vertices were placed at z 0; the height of the drawn curve comes from the elevation,
    // which is why the points and extents below have z 2.
    pl->setElevation(2.0);
    EXPECT_EQ(pl->vertexIds().size(), 4u);
    double end = 0.0;
    double length = 0.0;
    pl->getEndParam(end);
    // The parameter grows by one per segment, so a closed line of four vertices ends at 4. An open
    // one would end at 3.
    EXPECT_DOUBLE_EQ(end, 4.0);
    pl->getDistAtParam(end, length);
    EXPECT_DOUBLE_EQ(length, 16.0);
    double area = 0.0;
    pl->getArea(area);
    EXPECT_DOUBLE_EQ(area, 16.0);
    OdGePoint3d p;
    // The query point lies in the plane of the curve, 1 to the right of the side x = 4, so the
    // nearest point is straight across at (4, 2, 2).
    ASSERT_EQ(pl->getClosestPointTo({5, 2, 2}, p), eOk);
    EXPECT_TRUE(geoPolylinesNear(p, {4, 2, 2}));
    OdGeExtents3d box;
    ASSERT_EQ(pl->getGeomExtents(box), eOk);
    EXPECT_TRUE(geoPolylinesNear(box.minPoint(), {0, 0, 2}));
    EXPECT_TRUE(geoPolylinesNear(box.maxPoint(), {4, 4, 2}));
    // Group 66 with value 1 tells a DXF reader that vertex entities follow the polyline.
    EXPECT_EQ(pl->findField(OdDb2dPolyline::kMarker, 66)->integer(), 1);

    OdGeMatrix3d move;
    // The z part of the move goes into the elevation, 2 + 1 = 3, and the start corner (0, 0) goes
    // to x 1.
    move.setToTranslation({1, 0, 1});
    ASSERT_EQ(pl->transformBy(move), eOk);
    EXPECT_DOUBLE_EQ(pl->elevation(), 3.0);
    ASSERT_EQ(pl->getStartPoint(p), eOk);
    EXPECT_TRUE(geoPolylinesNear(p, {1, 0, 3}));
}

TEST_F(GeoPolylines, SplineFitKeepsTheFrameAndDrawsTheFitPoints)
{
    OdDb2dPolylinePtr pl = square2d();
    // Opened, the four corners form a frame of three sides that runs from (0, 0) to (0, 4).
    pl->makeOpen();
    // The curve-fit type is not a spline type and is refused. The fit on the next line starts from
    // the same four vertices.
    EXPECT_EQ(pl->splineFit(OdDb::k2dFitCurvePoly, 4), eInvalidInput);
    ASSERT_EQ(pl->splineFit(OdDb::k2dCubicSplinePoly, 4), eOk);
    EXPECT_EQ(pl->polyType(), OdDb::k2dCubicSplinePoly);
    int frame = 0;
    int fit = 0;
    // The iterator walks frame and fit vertices alike, so the two kinds have to be told apart by
    // their vertex type.
    for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step())
    {
        OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity().get());
        frame += v->vertexType() == OdDb::k2dSplineCtlVertex ? 1 : 0;
        fit += v->vertexType() == OdDb::k2dSplineFitVertex ? 1 : 0;
    }
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(fit, 13); // 4 per span over 3 spans, plus the start
    // A clamped spline starts and ends on its frame and stays inside its hull.
    OdGePoint3d start;
    OdGePoint3d end;
    pl->getStartPoint(start);
    pl->getEndPoint(end);
    EXPECT_TRUE(geoPolylinesNear(start, {0, 0, 0}));
    EXPECT_TRUE(geoPolylinesNear(end, {0, 4, 0}));
    OdGeExtents3d box;
    ASSERT_EQ(pl->getGeomExtents(box), eOk);
    // With four control points the clamped cubic is one Bezier curve. Its x is 12t(1 - t) for the
    // frame values 0, 4, 4, 0, which peaks at 3 for t = 0.5. A maximum of 4 would mean that the
    // frame corners had been counted as drawn.
    EXPECT_LT(box.maxPoint().x, 4.0);
    // Fitting again replaces the fit points.
    ASSERT_EQ(pl->splineFit(OdDb::k2dQuadSplinePoly, 2), eOk);
    EXPECT_EQ(pl->polyType(), OdDb::k2dQuadSplinePoly);
    int count = 0;
    for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step())
        ++count;
    // Four frame vertices stay, and two per span over three spans plus the start make 7. Had the
    // 13 earlier fit points been kept, the count would be 24.
    EXPECT_EQ(count, 4 + 7);
}

TEST_F(GeoPolylines, LightweightPolylineConvertsIntoAnOldStyleOne)
{
    OdDbPolylinePtr lw = OdDbPolyline::createObject();
    // The 0.5 is a bulge, the tangent of a quarter of the arc's angle. Over the chord of 3 it
    // gives radius 1.875 and a length of about 4.15, so a conversion that lost the bulge would
    // show up as length 3.
    lw->addVertexAt(0, {0, 0}, 0.5);
    lw->addVertexAt(1, {3, 0});
    lw->setElevation(1.5);
    OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
    // The target is not in a database yet, and the conversion needs one to receive the vertices.
    EXPECT_EQ(lw->convertTo(old.get(), false), eNullObjectId);
    addToModel(old.get());
    // Handing the id over needs this polyline in a database and the target outside.
    EXPECT_EQ(lw->convertTo(old.get(), true), eInvalidInput);
    // The two refused calls left no vertices behind, so the two counted after the good conversion
    // come from that one alone.
    EXPECT_TRUE(old->vertexIds().empty());
    ASSERT_EQ(lw->convertTo(old.get(), false), eOk);
    ASSERT_EQ(old->vertexIds().size(), 2u);
    double a = 0.0;
    double b = 0.0;
    double end = 0.0;
    lw->getEndParam(end);
    lw->getDistAtParam(end, a);
    // The end parameter is asked for again, so that the second length is measured to the old-style
    // polyline's own end.
    old->getEndParam(end);
    old->getDistAtParam(end, b);
    EXPECT_NEAR(a, b, 1e-12);
    EXPECT_DOUBLE_EQ(old->elevation(), 1.5);
}

TEST_F(GeoPolylines, ThreeDimensionalPolylineAndMeshes)
{
    OdDb3dPolylinePtr pl = OdDb3dPolyline::createObject();
    addToModel(pl.get());
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 4), OdGePoint3d(3, 5, 4)})
    {
        OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
        v->setPosition(p);
        pl->appendVertex(v.get());
    }
    // In group 70 the 8 marks a 3D polyline and the 1 a closed one, which makes 9 once it is
    // closed below.
    EXPECT_EQ(pl->findField(OdDb3dPolyline::kMarker, 70)->integer(), 8);
    double length = 0.0;
    pl->getDistAtParam(2.0, length);
    // The first segment goes 3 along x and 4 up, so it is 5 long; the second goes 5 along y.
    // Parameter 2 is the end of both.
    EXPECT_DOUBLE_EQ(length, 10.0);
    OdGePoint3d p;
    // Distance 7.5 uses up the first segment and goes 2.5 into the second, which runs along y from
    // (3, 0, 4).
    ASSERT_EQ(pl->getPointAtDist(7.5, p), eOk);
    EXPECT_TRUE(geoPolylinesNear(p, {3, 2.5, 4}));
    pl->makeClosed();
    EXPECT_EQ(pl->findField(OdDb3dPolyline::kMarker, 70)->integer(), 9);
    // A closed polyline repeats its start as the last point: three vertices give four points.
    EXPECT_EQ(pl->points().size(), 4u);

    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    addToModel(mesh.get());
    for (const OdGePoint3d& c : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 2)})
    {
        OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
        v->setPosition(c);
        mesh->appendVertex(v.get());
    }
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    // Corner slots count from 0, while the values are numbers of mesh vertices that count from 1.
    face->setVertexAt(0, 1);
    face->setVertexAt(1, 2);
    face->setVertexAt(2, 3);
    face->makeEdgeInvisibleAt(1);
    mesh->appendFaceRecord(face.get());
    EXPECT_EQ(mesh->numVertices(), 3);
    EXPECT_EQ(mesh->numFaces(), 1);
    EXPECT_EQ(face->getVertexAt(1), 2);
    EXPECT_FALSE(face->isEdgeVisibleAt(1));
    // A hidden edge is stored as the negative of the vertex number it starts from. Slot 1 is kept
    // in group 72 and holds vertex 2, hence -2, while getVertexAt() above returns the number
    // without its sign.
    EXPECT_EQ(face->findField(OdDbFaceRecord::kMarker, 72)->integer(), -2);
    OdGeExtents3d box;
    ASSERT_EQ(mesh->getGeomExtents(box), eOk);
    // No single vertex sits at this corner: x comes from the second vertex, y and z from the
    // third.
    EXPECT_TRUE(geoPolylinesNear(box.maxPoint(), {1, 1, 2}));
}

// One row of the class table. The name also becomes the suffix of the test's name, so it must be
// unique and hold letters, digits or underscores.
struct KindCase
{
    const char* name;
    const OdChar* dxfName;
    OdDbDxfItems items;
    // Kept as a function and called inside the test, because the rows are made before SetUp() has
    // started the library.
    OdRxClass* (*expected)();
};

// GeoPolylines already derives from the test base class, so the parameter interface is all that
// has to be added.
class KindsByItems : public GeoPolylines, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(KindsByItems, ChooseTheClass)
{
    EXPECT_EQ(oddbClassByItems(GetParam().dxfName, GetParam().items), GetParam().expected());
}

// The rows cover both ways to a class: the subclass marker in group 100 and, without one, the
// flags in group 70. The extra 1 in 16 | 1 and 8 | 1 must not disturb the choice. For a vertex,
// 128 alone is a face record, 64 alone a mesh vertex and 192, which is both bits, a polyface
// vertex. "Vertex3dMarker" has a general marker ahead of the specific one, which decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindsByItems,
    ::testing::Values(
        KindCase{"Polyline2dMarker",
                 L"POLYLINE",
                 {OdDbDxfItem(100, L"AcDb2dPolyline")},
                 &OdDb2dPolyline::desc},
        KindCase{"Polyline3dMarker",
                 L"POLYLINE",
                 {OdDbDxfItem(100, L"AcDb3dPolyline")},
                 &OdDb3dPolyline::desc},
        KindCase{"PolyfaceFlags", L"POLYLINE", {OdDbDxfItem(70, 64)}, &OdDbPolyFaceMesh::desc},
        KindCase{"MeshFlags", L"POLYLINE", {OdDbDxfItem(70, 16 | 1)}, &OdDbPolygonMesh::desc},
        KindCase{"ThreeDFlags", L"POLYLINE", {OdDbDxfItem(70, 8 | 1)}, &OdDb3dPolyline::desc},
        KindCase{"NoFlags", L"POLYLINE", {}, &OdDb2dPolyline::desc},
        KindCase{"FaceRecordFlags", L"VERTEX", {OdDbDxfItem(70, 128)}, &OdDbFaceRecord::desc},
        KindCase{"PolyfaceVertexFlags",
                 L"VERTEX",
                 {OdDbDxfItem(70, 192)},
                 &OdDbPolyFaceMeshVertex::desc},
        KindCase{"MeshVertexFlags", L"VERTEX", {OdDbDxfItem(70, 64)}, &OdDbPolygonMeshVertex::desc},
        KindCase{"Vertex3dMarker",
                 L"VERTEX",
                 {OdDbDxfItem(100, L"AcDbVertex"), OdDbDxfItem(100, L"AcDb3dPolylineVertex")},
                 &OdDb3dPolylineVertex::desc},
        KindCase{"Vertex2dPlain", L"VERTEX", {OdDbDxfItem(70, 1)}, &OdDb2dVertex::desc}),
    [](const auto& info) { return info.param.name; });

TEST_F(GeoPolylines, PlanarFillsKeepTheirCorners)
{
    OdDbFacePtr face = OdDbFace::createObject();
    face->setVertexAt(0, {0, 0, 0});
    face->setVertexAt(1, {2, 0, 1});
    face->setVertexAt(2, {2, 2, 1});
    // The fourth corner repeats the third, which makes the face a triangle. The end snaps below
    // must then be 3 points, not 4.
    face->setVertexAt(3, {2, 2, 1});
    face->makeEdgeInvisibleAt(2);
    EXPECT_FALSE(face->isEdgeVisibleAt(2));
    EXPECT_TRUE(face->isEdgeVisibleAt(0));
    // A face has corners 0 to 3, and an index past them throws instead of being ignored.
    EXPECT_THROW(face->setVertexAt(4, {}), OdError);
    OdGePoint3dArray ends;
    face->getOsnapPoints(OdDb::kOsModeEnd, 0, {}, {}, OdGeMatrix3d::kIdentity, ends);
    EXPECT_EQ(ends.size(), 3u);

    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setNormal({0, 0, -1});
    solid->setPointAt(0, {1, 1, 3});
    // The field holds the corner in the solid's own axes. For the normal (0, 0, -1) the arbitrary
    // axis rule gives x axis (-1, 0, 0) and y axis (0, 1, 0), so (1, 1, 3) becomes (-1, 1, -3).
    // getPointAt() turns it back.
    EXPECT_TRUE(solid->findField(OdDbSolid::kMarker, 10)->point() == OdGePoint3d(-1, 1, -3));
    OdGePoint3d p;
    solid->getPointAt(0, p);
    EXPECT_TRUE(geoPolylinesNear(p, {1, 1, 3}));
    // The other corners stay at the origin; the thickness runs along the normal.
    solid->setThickness(1.0);
    OdGeExtents3d box;
    solid->getGeomExtents(box);
    // The corners lie at z 3 and z 0. One unit along the downward normal adds z 2 and z -1, so the
    // range is -1 to 3.
    EXPECT_DOUBLE_EQ(box.minPoint().z, -1.0);
    EXPECT_DOUBLE_EQ(box.maxPoint().z, 3.0);
}

} // namespace

// Writers of the oldest release often leave a vertex's flags out: the vertex is then of
// the kind its polyline holds, so that moving the polyline moves it too.
TEST_F(GeoPolylines, VerticesWithoutFlagsTakeTheKindOfTheirPolyline)
{
    const struct
    {
        // Pasted in behind the group code 70, so a row can carry more groups after its flags. The
        // meshes use this for their counts in 71 and 72: 2 by 2 vertices, or 4 vertices and 0
        // faces.
        const char* polylineFlags;
        OdRxClass* (*vertexKind)();
    } cases[] = {{"8", &OdDb3dPolylineVertex::desc},
                 {"16\n 71\n2\n 72\n2", &OdDbPolygonMeshVertex::desc},
                 {"64\n 71\n4\n 72\n0", &OdDbPolyFaceMeshVertex::desc},
                 {"0", &OdDb2dVertex::desc}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.polylineFlags);
        std::string file = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n";
        file += c.polylineFlags;
        file += "\n";
        // The vertices carry a layer and a position, (i, 1, 2), but no group 70 and no subclass
        // marker. Their kind can therefore come from the polyline alone.
        for (int i = 0; i < 4; ++i)
            file += "  0\nVERTEX\n  8\n0\n 10\n" + std::to_string(i) + "\n 20\n1\n 30\n2\n";
        file += "  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
        OdDbDatabasePtr read = OdDbDatabasePtr(new OdDbDatabase, kOdRxObjAttach);
        oddbReadDxf(read.get(), dxftest::streamOf(file).get());
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
            read->getModelSpaceId().openObject(OdDb::kForRead).get());
        OdDbObjectIteratorPtr it = space->newIterator();
        ASSERT_FALSE(it->done());
        // Opened for write, since transformBy() below changes the polyline.
        OdDbEntityPtr polyline = it->entity(OdDb::kForWrite);
        // The four kinds of polyline share this base, so one loop can reach the vertex ids of
        // each.
        const auto* owner = dynamic_cast<const OdDbVertexOwner*>(polyline.get());
        ASSERT_NE(owner, nullptr);
        ASSERT_EQ(owner->vertexIds().size(), 4u);
        OdGeMatrix3d move;
        move.setToTranslation({10, 5, 0});
        ASSERT_EQ(polyline->transformBy(move), eOk);
        OdDbObjectPtr first = owner->vertexIds().front().openObject(OdDb::kForRead);
        EXPECT_EQ(first->isA(), c.vertexKind());
        if (c.vertexKind() == OdDb2dVertex::desc())
            continue; // a 2D vertex sits in its polyline's plane; its move is tested above
        const auto* vertex = dynamic_cast<const OdDbWorldVertex*>(first.get());
        ASSERT_NE(vertex, nullptr);
        // The first vertex was written at (0, 1, 2), and the move adds (10, 5, 0).
        EXPECT_TRUE(geoPolylinesNear(vertex->position(), {10, 6, 2}));
    }
}
