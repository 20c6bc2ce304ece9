// Every entity class is registered under its DXF name and kind; dimensions, splines,
// hatches, images, underlays and multilines answer through their items.

#include <OdDb/OdDb.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr double kGeoKindsPi = std::numbers::pi;

bool geoKindsNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
    return a.isEqualTo(b, OdGeTol(tol));
}

class GeoKinds : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }
};

struct ClassRow
{
    OdRxClass* (*desc)();
    const OdChar* dxfName;
    bool curve;
};

TEST_F(GeoKinds, ClassesAreRegisteredWithTheirDxfNamesAndKinds)
{
    const ClassRow rows[] = {
        {&OdDbLine::desc, L"LINE", true},
        {&OdDbCircle::desc, L"CIRCLE", true},
        {&OdDbArc::desc, L"ARC", true},
        {&OdDbEllipse::desc, L"ELLIPSE", true},
        {&OdDbXline::desc, L"XLINE", true},
        {&OdDbRay::desc, L"RAY", true},
        {&OdDbPolyline::desc, L"LWPOLYLINE", true},
        {&OdDb2dPolyline::desc, L"POLYLINE", true},
        {&OdDb3dPolyline::desc, L"POLYLINE", true},
        {&OdDbSpline::desc, L"SPLINE", true},
        {&OdDbPoint::desc, L"POINT", false},
        {&OdDbFace::desc, L"3DFACE", false},
        {&OdDbSolid::desc, L"SOLID", false},
        {&OdDbTrace::desc, L"TRACE", false},
        {&OdDbShape::desc, L"SHAPE", false},
        {&OdDbText::desc, L"TEXT", false},
        {&OdDbAttribute::desc, L"ATTRIB", false},
        {&OdDbAttributeDefinition::desc, L"ATTDEF", false},
        {&OdDbBlockReference::desc, L"INSERT", false},
        {&OdDbMInsertBlock::desc, L"INSERT", false},
        {&OdDbBlockBegin::desc, L"BLOCK", false},
        {&OdDbBlockEnd::desc, L"ENDBLK", false},
        {&OdDbSequenceEnd::desc, L"SEQEND", false},
        {&OdDb2dVertex::desc, L"VERTEX", false},
        {&OdDbFaceRecord::desc, L"VERTEX", false},
        {&OdDbPolyFaceMesh::desc, L"POLYLINE", false},
        {&OdDbPolygonMesh::desc, L"POLYLINE", false},
        {&OdDbHatch::desc, L"HATCH", false},
        {&OdDbRotatedDimension::desc, L"DIMENSION", false},
        {&OdDbOrdinateDimension::desc, L"DIMENSION", false},
        {&OdDbViewport::desc, L"VIEWPORT", false},
        {&OdDbRasterImage::desc, L"IMAGE", false},
        {&OdDbMline::desc, L"MLINE", false},
        {&OdDbTable::desc, L"ACAD_TABLE", false},
        {&OdDbDgnReference::desc, L"DGNUNDERLAY", false},
        {&OdDbProxyEntity::desc, L"ACAD_PROXY_ENTITY", false},
        {&OdDbProxyObject::desc, L"ACAD_PROXY_OBJECT", false},
    };
    for (const ClassRow& row : rows)
    {
        OdRxClass* pClass = row.desc();
        ASSERT_NE(pClass, nullptr);
        EXPECT_EQ(pClass->dxfName(), OdString(row.dxfName));
        OdRxObjectPtr object = pClass->create();
        ASSERT_FALSE(object.isNull()) << OdString(row.dxfName).c_str();
        EXPECT_EQ(OdDbCurve::cast(object.get()).isNull(), !row.curve);
        if (row.desc != &OdDbProxyObject::desc)
            EXPECT_FALSE(OdDbEntity::cast(object.get()).isNull());
    }
    EXPECT_TRUE(OdDbTable::desc()->isDerivedFrom(OdDbBlockReference::desc()));
    EXPECT_TRUE(OdDbAttribute::desc()->isDerivedFrom(OdDbText::desc()));
    EXPECT_TRUE(OdDb2dVertex::desc()->isDerivedFrom(OdDbVertex::desc()));
}

TEST_F(GeoKinds, DimensionKindsAndTheirBlock)
{
    OdDbDatabasePtr db(new OdDbDatabase, kOdRxObjAttach);
    db->initialize();
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setXLine1Point({0, 0, 0});
    dim->setXLine2Point({10, 0, 0});
    dim->setRotation(kGeoKindsPi / 2);
    EXPECT_EQ(dim->findField(OdDbDimension::kMarker, 70)->integer() & 7, 0);
    EXPECT_NEAR(dim->findField(L"AcDbAlignedDimension", 50)->real(), 90.0, 1e-9);
    EXPECT_FALSE(dim->isConstraintObject());
    OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
    radial->setChordPoint({1, 0, 0});
    EXPECT_EQ(radial->findField(OdDbDimension::kMarker, 70)->integer() & 7, 4);

    // Its block: named, single-referenced, then unlinked.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"*D1");
    OdDbObjectPtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId blockId = static_cast<OdDbSymbolTable*>(table.get())->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 1, 0});
    block->appendOdDbEntity(line.get());
    OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    static_cast<OdDbBlockTableRecord*>(space.get())->appendOdDbEntity(dim.get());
    dim->setDimBlockId(blockId, true);
    EXPECT_EQ(dim->dimBlockId(), blockId);
    EXPECT_TRUE(dim->isSingleDimBlockReference());
    OdGeExtents3d box;
    ASSERT_EQ(dim->getGeomExtents(box), eOk);
    EXPECT_TRUE(geoKindsNear(box.maxPoint(), {10, 1, 0}));
    dim->setDimBlockId(OdDbObjectId::kNull, true);
    EXPECT_TRUE(dim->dimBlockId().isNull());
    EXPECT_EQ(dim->getGeomExtents(box), eInvalidExtents);
    EXPECT_FALSE(dim->dimensionStyle().isNull());

    const OdDbDxfItems legacy{OdDbDxfItem(70, 32 | 3)};
    EXPECT_EQ(oddbClassByItems(L"DIMENSION", legacy), OdDbDiametricDimension::desc());
    const OdDbDxfItems rotated{OdDbDxfItem(100, L"AcDbDimension"),
                               OdDbDxfItem(100, L"AcDbAlignedDimension"),
                               OdDbDxfItem(100, L"AcDbRotatedDimension")};
    EXPECT_EQ(oddbClassByItems(L"DIMENSION", rotated), OdDbRotatedDimension::desc());
}

TEST_F(GeoKinds, SplineRunsOnFitPointsElseOnItsControlPolygon)
{
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setControlPoints(2, {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});
    EXPECT_EQ(spline->numControlPoints(), 3);
    EXPECT_EQ(spline->findField(OdDbSpline::kMarker, 73)->integer(), 3);
    OdGePoint3d start;
    OdGePoint3d end;
    spline->getStartPoint(start);
    spline->getEndPoint(end);
    EXPECT_TRUE(geoKindsNear(start, {0, 0, 0}));
    EXPECT_TRUE(geoKindsNear(end, {4, 0, 0}));
    OdGeExtents3d box;
    ASSERT_EQ(spline->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.maxPoint().y, 1.0, 1e-9); // the quadratic's peak is half the frame's

    spline->setFitPoints({{0, 0, 0}, {3, 4, 0}, {3, 8, 0}});
    double endParam = 0.0;
    double length = 0.0;
    spline->getEndParam(endParam);
    spline->getDistAtParam(endParam, length);
    EXPECT_DOUBLE_EQ(length, 9.0);
    // Control points stay before the fit points in the section.
    int lastControl = -1;
    int firstFit = -1;
    const OdDbDxfItems& items = spline->items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
    {
        if (items[i].code() == 10)
            lastControl = i;
        if (items[i].code() == 11 && firstFit < 0)
            firstFit = i;
    }
    EXPECT_LT(lastControl, firstFit);
    EXPECT_THROW(spline->fitPointAt(3), OdError);
}

TEST_F(GeoKinds, HatchLoopsGiveTheBox)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    // One polyline loop (a square with a bulged top) and one edge loop (a half circle).
    OdDbDxfItems& items = hatch->itemsForUpdate();
    const OdDbDxfItem loops[] = {{10, 0.0, 0.0, 1.0},
                                 {210, 0.0, 0.0, 1.0},
                                 {2, L"SOLID"},
                                 {70, 1},
                                 {71, 0},
                                 {91, 2},
                                 {92, 2 | 1},
                                 {72, 1},
                                 {73, 1},
                                 {93, 4},
                                 {10, OdGePoint2d(0, 0)},
                                 {10, OdGePoint2d(2, 0)},
                                 {10, OdGePoint2d(2, 2)},
                                 {42, 1.0},
                                 {10, OdGePoint2d(0, 2)},
                                 {97, 0},
                                 {92, 1},
                                 {93, 2},
                                 {72, 2},
                                 {10, OdGePoint2d(10, 0)},
                                 {40, 1.0},
                                 {50, 0.0},
                                 {51, 180.0},
                                 {73, 1},
                                 {72, 1},
                                 {10, OdGePoint2d(9, 0)},
                                 {11, OdGePoint2d(11, 0)},
                                 {97, 0},
                                 {75, 1},
                                 {76, 1}};
    items.insert(items.end(), std::begin(loops), std::end(loops));
    EXPECT_EQ(hatch->numLoops(), 2);
    EXPECT_EQ(hatch->loopTypeAt(0) & OdDbHatch::kPolyline, OdDbHatch::kPolyline);
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    ASSERT_EQ(hatch->getLoopAt(0, vertices, bulges), eOk);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(bulges[2], 1.0);
    EXPECT_EQ(hatch->getLoopAt(1, vertices, bulges), eNotApplicable);
    EXPECT_EQ(hatch->getLoopAt(5, vertices, bulges), eInvalidIndex);
    EXPECT_DOUBLE_EQ(hatch->elevation(), 1.0);
    OdGeExtents3d box;
    ASSERT_EQ(hatch->getGeomExtents(box), eOk);
    EXPECT_TRUE(geoKindsNear(box.minPoint(), {0, 0, 1}));
    EXPECT_TRUE(geoKindsNear(box.maxPoint(), {11, 3, 1}));
}

// A hatch of one polyline path: its items from the loop count to the hatch style.
OdDbHatchPtr geoKindsPathHatch(const std::vector<OdGePoint2d>& points,
                               const std::vector<double>& bulges, bool closed)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    OdDbDxfItems& items = hatch->itemsForUpdate();
    const OdDbDxfItem head[] = {{10, 0.0, 0.0, 0.0}, {210, 0.0, 0.0, 1.0}, {2, L"SOLID"},
                                {70, 1},  {71, 0},  {91, 1}, {92, 2}, {72, 1},
                                {73, closed ? 1 : 0}, {93, OdInt64(points.size())}};
    items.insert(items.end(), std::begin(head), std::end(head));
    for (size_t i = 0; i < points.size(); ++i)
    {
        items.emplace_back(10, points[i]);
        if (i < bulges.size())
            items.emplace_back(42, bulges[i]);
    }
    const OdDbDxfItem tail[] = {{97, 0}, {75, 1}, {76, 1}};
    items.insert(items.end(), std::begin(tail), std::end(tail));
    return hatch;
}

TEST_F(GeoKinds, HatchPolylinePathGivesTheBox)
{
    // A boundary of many vertices (a circle of radius 5 about (3, 4)) is measured in one
    // pass over them; an arc segment counts only where the path has it.
    std::vector<OdGePoint2d> circle;
    constexpr int kVertices = 200000;
    for (int i = 0; i < kVertices; ++i)
    {
        const double t = 2.0 * kGeoKindsPi * i / kVertices;
        circle.emplace_back(3.0 + 5.0 * std::cos(t), 4.0 + 5.0 * std::sin(t));
    }
    struct Row
    {
        const char* what;
        std::vector<OdGePoint2d> points;
        std::vector<double> bulges;
        bool closed;
        OdGePoint3d min;
        OdGePoint3d max;
    };
    const Row rows[] = {
        {"many vertices", circle, {}, true, {-2, -1, 0}, {8, 9, 0}},
        {"open, the arc closing it left out", {{0, 0}, {2, 0}}, {0.0, 1.0}, false, {0, 0, 0}, {2, 0, 0}},
        {"closed by a half circle above", {{0, 0}, {2, 0}}, {0.0, 1.0}, true, {0, 0, 0}, {2, 1, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        OdDbHatchPtr hatch = geoKindsPathHatch(row.points, row.bulges, row.closed);
        OdGeExtents3d box;
        ASSERT_EQ(hatch->getGeomExtents(box), eOk);
        EXPECT_TRUE(geoKindsNear(box.minPoint(), row.min, 1e-6));
        EXPECT_TRUE(geoKindsNear(box.maxPoint(), row.max, 1e-6));
    }
}

TEST_F(GeoKinds, ImageUnderlayAndMultilineFields)
{
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    EXPECT_FALSE(image->setOrientation({0, 0, 0}, {4, 0, 0}, {0, 2, 0})); // no pixel size yet
    image->setImageSize({400, 200});
    ASSERT_TRUE(image->setOrientation({1, 1, 0}, {4, 0, 0}, {0, 2, 0}));
    OdGePoint3dArray corners;
    image->getVertices(corners);
    ASSERT_EQ(corners.size(), 5u);
    EXPECT_TRUE(geoKindsNear(corners[2], {5, 3, 0}));
    EXPECT_TRUE(geoKindsNear(corners[4], corners[0]));
    OdGeMatrix3d move;
    move.setToTranslation({1, 0, 0});
    ASSERT_EQ(image->transformBy(move), eOk);
    OdGeExtents3d box;
    image->getGeomExtents(box);
    EXPECT_TRUE(geoKindsNear(box.maxPoint(), {6, 3, 0}));

    OdDbDgnReferencePtr dgn = OdDbDgnReference::createObject();
    EXPECT_TRUE(dgn->isOn());
    EXPECT_EQ(dgn->contrast(), 100);
    dgn->setFade(30);
    EXPECT_EQ(dgn->fade(), 30);
    EXPECT_FALSE(dgn->isMonochrome());

    OdDbMlinePtr mline = OdDbMline::createObject();
    mline->putField(OdDbMline::kMarker, OdDbDxfItem(11, 1.0, 2.0, 0.0));
    mline->itemsForUpdate().push_back(OdDbDxfItem(11, 5.0, 2.0, 0.0));
    EXPECT_EQ(mline->numVertices(), 2);
    EXPECT_TRUE(mline->vertexAt(1) == OdGePoint3d(5, 2, 0));
    EXPECT_THROW(mline->vertexAt(2), OdError);
    EXPECT_DOUBLE_EQ(mline->scale(), 1.0);
}

} // namespace
