// Curve entities as views over their items: world/object coordinates, angles in
// degrees on file, parameters and distances, nearest points, boxes, transforms,
// snap points, intersections, and the application's extents and geometry hooks.

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbXline.h>
#include <OdDb/TqDbExtension.h>
#include <OdGe/CTqGeExtension.h>
#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr double kGeoCurvesPi = std::numbers::pi;

double deg(double d)
{
    return d * kGeoCurvesPi / 180.0;
}

bool geoCurvesNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9)
{
    return a.isEqualTo(b, OdGeTol(tol));
}

::testing::AssertionResult hasPoint(const OdGePoint3dArray& points, const OdGePoint3d& p)
{
    for (const OdGePoint3d& q : points)
    {
        if (geoCurvesNear(q, p))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ", " << p.z << ") not among " << points.size();
}

class GeoCurves : public ::testing::Test
{
protected:
    void SetUp() override { odInitialize(nullptr); }
    void TearDown() override { standin::resetAll(); }

    template <class T> static OdSmartPtr<T> make() { return T::createObject(); }

    static OdGePoint3dArray snaps(const OdDbEntity* e, OdDb::OsnapMode mode,
                                  const OdGePoint3d& pick = OdGePoint3d::kOrigin)
    {
        OdGePoint3dArray points;
        EXPECT_EQ(e->getOsnapPoints(mode, 0, pick, pick, OdGeMatrix3d::kIdentity, points), eOk);
        return points;
    }
};

TEST_F(GeoCurves, LineKeepsItsPointsInItsOwnSection)
{
    OdDbLinePtr line = make<OdDbLine>();
    line->setStartPoint({1, 2, 3});
    line->setEndPoint({4, 6, 3});
    const OdDbDxfItem* start = line->findField(OdDbLine::kMarker, 10);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->point() == OdGePoint3d(1, 2, 3));
    EXPECT_TRUE(line->normal() == OdGeVector3d::kZAxis);
    EXPECT_EQ(line->dxfTypeName(), OdString(L"LINE"));

    double endParam = 0.0;
    ASSERT_EQ(line->getEndParam(endParam), eOk);
    EXPECT_DOUBLE_EQ(endParam, 5.0);
    OdGePoint3d p;
    ASSERT_EQ(line->getPointAtDist(2.5, p), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {2.5, 4, 3}));
    double dist = 0.0;
    EXPECT_EQ(line->getDistAtPoint({2.5, 4, 3}, dist), eOk);
    EXPECT_DOUBLE_EQ(dist, 2.5);
    EXPECT_EQ(line->getDistAtPoint({9, 9, 9}, dist), eInvalidInput);

    // Beyond the end: clamped, or on the carrier line when extending.
    ASSERT_EQ(line->getClosestPointTo({7, 10, 3}, p), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {4, 6, 3}));
    ASSERT_EQ(line->getClosestPointTo({7, 10, 3}, p, true), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {7, 10, 3}));
}

TEST_F(GeoCurves, LineBoxThicknessTransformAndSnaps)
{
    OdDbLinePtr line = make<OdDbLine>();
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 4, 0});
    line->setThickness(2.0);
    OdGeExtents3d box;
    ASSERT_EQ(line->getGeomExtents(box), eOk);
    EXPECT_TRUE(box.minPoint() == OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(box.maxPoint() == OdGePoint3d(10, 4, 2));

    OdGeMatrix3d move;
    move.setToTranslation({1, 1, 0});
    ASSERT_EQ(line->transformBy(move), eOk);
    EXPECT_TRUE(line->startPoint() == OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(line->endPoint() == OdGePoint3d(11, 5, 0));

    EXPECT_TRUE(hasPoint(snaps(line.get(), OdDb::kOsModeEnd), {1, 1, 0}));
    EXPECT_TRUE(hasPoint(snaps(line.get(), OdDb::kOsModeEnd), {11, 5, 0}));
    EXPECT_TRUE(hasPoint(snaps(line.get(), OdDb::kOsModeMid), {6, 3, 0}));
    EXPECT_TRUE(snaps(line.get(), OdDb::kOsModeCen).empty());
}

TEST_F(GeoCurves, CircleCentreIsStoredInTheObjectSystem)
{
    OdDbCirclePtr circle = make<OdDbCircle>();
    circle->setNormal({0, 0, -1});
    circle->setCenter({3, 4, 5});
    circle->setRadius(2.0);
    // Normal -Z: object X is world -X, so the stored centre is (-3, 4, -5).
    EXPECT_TRUE(circle->findField(OdDbCircle::kMarker, 10)->point() == OdGePoint3d(-3, 4, -5));
    EXPECT_TRUE(geoCurvesNear(circle->center(), {3, 4, 5}));
    double area = 0.0;
    circle->getArea(area);
    EXPECT_NEAR(area, 4 * kGeoCurvesPi, 1e-12);
    EXPECT_TRUE(circle->isClosed());
    EXPECT_TRUE(snaps(circle.get(), OdDb::kOsModeEnd).empty());
    EXPECT_TRUE(hasPoint(snaps(circle.get(), OdDb::kOsModeCen), {3, 4, 5}));
    EXPECT_EQ(snaps(circle.get(), OdDb::kOsModeQuad).size(), 4u);
    EXPECT_THROW(circle->setRadius(0.0), OdError);

    OdGeExtents3d box;
    ASSERT_EQ(circle->getGeomExtents(box), eOk);
    EXPECT_TRUE(geoCurvesNear(box.minPoint(), {1, 2, 5}));
    EXPECT_TRUE(geoCurvesNear(box.maxPoint(), {5, 6, 5}));

    OdGeMatrix3d stretch;
    stretch.setToScaling(OdGeScale3d(2, 1, 1));
    EXPECT_EQ(circle->transformBy(stretch), eInvalidInput);
    EXPECT_NEAR(circle->radius(), 2.0, 0.0);
}

TEST_F(GeoCurves, ArcAnglesAreDegreesOnFileAndSweepAcrossZero)
{
    OdDbArcPtr arc = make<OdDbArc>();
    arc->setRadius(2.0);
    arc->setStartAngle(deg(350));
    arc->setEndAngle(deg(10));
    EXPECT_NEAR(arc->findField(OdDbArc::kMarker, 50)->real(), 350.0, 1e-9);
    EXPECT_NEAR(arc->findField(OdDbArc::kMarker, 51)->real(), 10.0, 1e-9);
    double start = 0.0;
    double end = 0.0;
    arc->getStartParam(start);
    arc->getEndParam(end);
    EXPECT_NEAR(end - start, deg(20), 1e-12);
    double length = 0.0;
    arc->getDistAtParam(end, length);
    EXPECT_NEAR(length, 2.0 * deg(20), 1e-12);

    // The sweep crosses angle 0, so the box reaches x = r.
    OdGeExtents3d box;
    ASSERT_EQ(arc->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.maxPoint().x, 2.0, 1e-12);
    EXPECT_NEAR(box.maxPoint().y, 2.0 * std::sin(deg(10)), 1e-12);
    const OdGePoint3dArray quads = snaps(arc.get(), OdDb::kOsModeQuad);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(geoCurvesNear(quads[0], {2, 0, 0}));
    EXPECT_TRUE(hasPoint(snaps(arc.get(), OdDb::kOsModeMid), {2, 0, 0}));

    OdGePoint3d p;
    ASSERT_EQ(arc->getClosestPointTo({-5, 0, 0}, p), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {2 * std::cos(deg(10)), 2 * std::sin(deg(10)), 0}) ||
                geoCurvesNear(p, {2 * std::cos(deg(10)), -2 * std::sin(deg(10)), 0}));
    ASSERT_EQ(arc->getClosestPointTo({-5, 0, 0}, p, true), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {-2, 0, 0}));
}

TEST_F(GeoCurves, MirroredArcKeepsItsNormalAndSwapsItsEnds)
{
    OdDbArcPtr arc = make<OdDbArc>();
    arc->setCenter({5, 0, 0});
    arc->setRadius(1.0);
    arc->setStartAngle(0.0);
    arc->setEndAngle(deg(90));
    OdGeMatrix3d mirror;
    mirror.setToScaling(OdGeScale3d(-1, 1, 1));
    ASSERT_EQ(arc->transformBy(mirror), eOk);
    EXPECT_TRUE(arc->normal() == OdGeVector3d::kZAxis);
    EXPECT_TRUE(geoCurvesNear(arc->center(), {-5, 0, 0}));
    OdGePoint3d start;
    OdGePoint3d end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    EXPECT_TRUE(geoCurvesNear(start, {-5, 1, 0}));
    EXPECT_TRUE(geoCurvesNear(end, {-6, 0, 0}));
}

struct IntersectCase
{
    const char* name;
    OdDb::Intersect mode;
    size_t count;
};

class LineArcIntersect : public GeoCurves, public ::testing::WithParamInterface<IntersectCase>
{
};

// A short line left of a half circle: it meets the circle only when extended.
TEST_P(LineArcIntersect, CountsPointsByExtension)
{
    OdDbArcPtr arc = make<OdDbArc>();
    arc->setRadius(5.0);
    arc->setStartAngle(0.0);
    arc->setEndAngle(kGeoCurvesPi);
    OdDbLinePtr line = make<OdDbLine>();
    line->setStartPoint({-1, 3, 0});
    line->setEndPoint({1, 3, 0});
    OdGePoint3dArray points;
    ASSERT_EQ(line->intersectWith(arc.get(), GetParam().mode, points), eOk);
    EXPECT_EQ(points.size(), GetParam().count);
    if (points.size() == 2)
    {
        EXPECT_TRUE(hasPoint(points, {-4, 3, 0}));
        EXPECT_TRUE(hasPoint(points, {4, 3, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LineArcIntersect,
                         ::testing::Values(IntersectCase{"Both", OdDb::kOnBothOperands, 0},
                                           IntersectCase{"ExtendThis", OdDb::kExtendThis, 2},
                                           IntersectCase{"ExtendArg", OdDb::kExtendArg, 0},
                                           IntersectCase{"ExtendBoth", OdDb::kExtendBoth, 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GeoCurves, XlineAndRayMeetOthersButHaveNoBox)
{
    OdDbXlinePtr xline = make<OdDbXline>();
    xline->setBasePoint({0, 0, 0});
    xline->setUnitDir({0, 2, 0});
    EXPECT_TRUE(xline->unitDir() == OdGeVector3d(0, 1, 0));
    EXPECT_THROW(xline->setUnitDir({0, 0, 0}), OdError);
    OdDbRayPtr ray = make<OdDbRay>();
    ray->setBasePoint({5, 5, 0});
    ray->setUnitDir({1, 0, 0});
    OdGePoint3dArray points;
    ASSERT_EQ(ray->intersectWith(xline.get(), OdDb::kOnBothOperands, points), eOk);
    EXPECT_TRUE(points.empty());
    ASSERT_EQ(ray->intersectWith(xline.get(), OdDb::kExtendThis, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(geoCurvesNear(points[0], {0, 5, 0}));
    OdGeExtents3d box;
    EXPECT_EQ(ray->getGeomExtents(box), eInvalidExtents);
    EXPECT_FALSE(box.isValidExtents());
}

TEST_F(GeoCurves, EllipseParametersLengthAndNearestPoint)
{
    OdDbEllipsePtr ellipse = make<OdDbEllipse>();
    ASSERT_EQ(ellipse->set({1, 1, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5), eOk);
    EXPECT_TRUE(ellipse->isClosed());
    EXPECT_TRUE(ellipse->minorAxis() == OdGeVector3d(0, 1, 0));
    double end = 0.0;
    double length = 0.0;
    ellipse->getEndParam(end);
    ellipse->getDistAtParam(end, length);
    EXPECT_NEAR(length, 9.688448220547675, 1e-9);
    double area = 0.0;
    ellipse->getArea(area);
    EXPECT_NEAR(area, kGeoCurvesPi * 2 * 1, 1e-12);
    OdGePoint3d p;
    ASSERT_EQ(ellipse->getClosestPointTo({1, 5, 0}, p), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {1, 2, 0}));
    OdGeExtents3d box;
    ellipse->getGeomExtents(box);
    EXPECT_TRUE(geoCurvesNear(box.minPoint(), {-1, 0, 0}));
    EXPECT_TRUE(geoCurvesNear(box.maxPoint(), {3, 2, 0}));
    EXPECT_EQ(ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {0, 0, 2}, 0.5), eInvalidInput);
    EXPECT_EQ(ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 1.5), eInvalidInput);

    // Quarter arc: its geometry-library form and its area against the chord.
    ASSERT_EQ(ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5, 0.0, kGeoCurvesPi / 2), eOk);
    OdGeEllipArc3d arc;
    ASSERT_EQ(geConvertToGeObject(ellipse.get(), arc, false), eOk);
    EXPECT_DOUBLE_EQ(arc.majorRadius(), 2.0);
    EXPECT_DOUBLE_EQ(arc.minorRadius(), 1.0);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kGeoCurvesPi / 2, 1e-12);
    ellipse->getArea(area);
    EXPECT_NEAR(area, kGeoCurvesPi / 2 - 1.0, 1e-12);
    EXPECT_FALSE(ellipse->isClosed());
}

TEST_F(GeoCurves, ConversionAnswersOnlyForItsKinds)
{
    OdDbCirclePtr circle = make<OdDbCircle>();
    circle->setRadius(3.0);
    OdGeCircArc3d arc;
    ASSERT_EQ(geConvertToGeObject(circle.get(), arc, false), eOk);
    EXPECT_TRUE(arc.isClosed());
    EXPECT_DOUBLE_EQ(arc.radius(), 3.0);
    OdDbLinePtr line = make<OdDbLine>();
    EXPECT_EQ(geConvertToGeObject(line.get(), arc, false), eNotApplicable);
    EXPECT_DOUBLE_EQ(arc.radius(), 3.0);
}

TEST_F(GeoCurves, PolylineVerticesBulgesAndMeasures)
{
    OdDbPolylinePtr pl = make<OdDbPolyline>();
    pl->addVertexAt(0, {0, 0});
    pl->addVertexAt(1, {4, 0}, 1.0); // half circle of radius 2, counter-clockwise: below
    pl->addVertexAt(2, {8, 0});
    EXPECT_EQ(pl->numVerts(), 3u);
    EXPECT_EQ(pl->findField(OdDbPolyline::kMarker, 90)->integer(), 3);
    EXPECT_EQ(pl->segType(0), OdDbPolyline::kLine);
    EXPECT_EQ(pl->segType(1), OdDbPolyline::kArc);
    OdGeCircArc3d arc;
    ASSERT_EQ(pl->getArcSegAt(1, arc), eOk);
    EXPECT_TRUE(geoCurvesNear(arc.center(), {6, 0, 0}));
    EXPECT_NEAR(arc.radius(), 2.0, 1e-12);

    double end = 0.0;
    double length = 0.0;
    pl->getEndParam(end);
    pl->getDistAtParam(end, length);
    EXPECT_NEAR(length, 4.0 + 2.0 * kGeoCurvesPi, 1e-12);
    OdGePoint3d p;
    ASSERT_EQ(pl->getPointAtParam(1.5, p), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {6, -2, 0}));
    OdGeExtents3d box;
    ASSERT_EQ(pl->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.minPoint().y, -2.0, 1e-12);
    EXPECT_NEAR(box.maxPoint().y, 0.0, 1e-12);
    double param = 0.0;
    ASSERT_EQ(pl->getParamAtPoint(p, param), eOk);
    EXPECT_NEAR(param, 1.5, 1e-9);
    // Midpoints of the straight piece and of the half circle; the nearest point below
    // the arc's centre is the arc's lowest point.
    EXPECT_TRUE(hasPoint(snaps(pl.get(), OdDb::kOsModeMid), {2, 0, 0}));
    EXPECT_TRUE(hasPoint(snaps(pl.get(), OdDb::kOsModeMid), {6, -2, 0}));
    OdGePoint3d nearest;
    ASSERT_EQ(pl->getClosestPointTo({6, -5, 0}, nearest), eOk);
    EXPECT_TRUE(geoCurvesNear(nearest, {6, -2, 0}));
    ASSERT_EQ(pl->getClosestPointTo({1, 3, 0}, nearest), eOk);
    EXPECT_TRUE(geoCurvesNear(nearest, {1, 0, 0}));
    // A line across the straight piece and one across the arc meet the polyline once each.
    for (const auto& [x, expected] : {std::pair<double, OdGePoint3d>{2, {2, 0, 0}},
                                      std::pair<double, OdGePoint3d>{6, {6, -2, 0}}})
    {
        OdDbLinePtr across = make<OdDbLine>();
        across->setStartPoint({x, -5, 0});
        across->setEndPoint({x, 5, 0});
        OdGePoint3dArray points;
        ASSERT_EQ(pl->intersectWith(across.get(), OdDb::kOnBothOperands, points), eOk);
        ASSERT_EQ(points.size(), 1u) << x;
        EXPECT_TRUE(geoCurvesNear(points[0], expected)) << x;
    }

    // Closed: the shoelace area plus the half disc.
    pl->setClosed(true);
    double area = 0.0;
    pl->getArea(area);
    EXPECT_NEAR(area, 2.0 * kGeoCurvesPi, 1e-9);
    EXPECT_EQ(snaps(pl.get(), OdDb::kOsModeEnd).size(), 3u);
    EXPECT_TRUE(hasPoint(snaps(pl.get(), OdDb::kOsModeCen), {6, 0, 0}));
    EXPECT_THROW(pl->getBulgeAt(7), OdError);
}

TEST_F(GeoCurves, PolylineVertexGroupsStayBeforeTheNormal)
{
    OdDbPolylinePtr pl = make<OdDbPolyline>();
    pl->setNormal({0, 0, 1});
    pl->addVertexAt(0, {1, 1});
    pl->addVertexAt(1, {2, 2}, 0.5);
    const OdDbDxfItems& items = pl->items();
    size_t lastVertex = 0;
    size_t normalAt = 0;
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].code() == 10 || items[i].code() == 42)
            lastVertex = i;
        if (items[i].code() == 210)
            normalAt = i;
    }
    EXPECT_LT(lastVertex, normalAt);
    pl->removeVertexAt(0);
    EXPECT_EQ(pl->numVerts(), 1u);
    EXPECT_DOUBLE_EQ(pl->getBulgeAt(0), 0.5);
}

TEST_F(GeoCurves, MirroredPolylineTurnsItsBulges)
{
    OdDbPolylinePtr pl = make<OdDbPolyline>();
    pl->addVertexAt(0, {0, 0}, 1.0);
    pl->addVertexAt(1, {2, 0});
    OdGePoint3d before;
    pl->getPointAtParam(0.5, before);
    OdGeMatrix3d mirror;
    mirror.setToScaling(OdGeScale3d(-1, 1, 1));
    ASSERT_EQ(pl->transformBy(mirror), eOk);
    EXPECT_DOUBLE_EQ(pl->getBulgeAt(0), -1.0);
    OdGePoint3d after;
    pl->getPointAtParam(0.5, after);
    EXPECT_TRUE(geoCurvesNear(after, {-before.x, before.y, before.z}));
}

// Answers for lines only and asks the library for its own box while doing so.
class LineExtentsHook : public CTqDbExtension
{
public:
    OdResult getGeomExtents(const OdDbLine* pLine, OdGeExtents3d& extents) const override
    {
        ++calls;
        OdGeExtents3d own;
        EXPECT_EQ(pLine->getGeomExtents(own), eOk);
        extents = own;
        extents.expandBy({0, 0, 100});
        return eOk;
    }
    mutable int calls = 0;
};

TEST_F(GeoCurves, ExtentsHookAnswersFirstWithoutRecursing)
{
    LineExtentsHook hook;
    SetTqDbExtension(&hook);
    OdDbLinePtr line = make<OdDbLine>();
    line->setEndPoint({1, 1, 0});
    OdGeExtents3d box;
    ASSERT_EQ(line->getGeomExtents(box), eOk);
    EXPECT_EQ(hook.calls, 1);
    EXPECT_DOUBLE_EQ(box.maxPoint().z, 100.0);
    // Kinds the hook leaves alone get the library's box.
    OdDbCirclePtr circle = make<OdDbCircle>();
    circle->setRadius(1.0);
    ASSERT_EQ(circle->getGeomExtents(box), eOk);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 1.0);
    SetTqDbExtension(nullptr);
}

// A geometry hook that moves every nearest point, to see that the entity asks it.
class ShiftingGeHook : public CTqGeExtension
{
public:
    bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point,
                           OdGePoint3d& closest, const OdGeTol& tol) const override
    {
        CTqGeExtension::getClosestPointTo(arc, point, closest, tol);
        closest.z += 1.0;
        return true;
    }
};

TEST_F(GeoCurves, EllipseNearestPointGoesThroughTheGeometryHook)
{
    ShiftingGeHook hook;
    SetTqGeExtension(&hook);
    OdDbEllipsePtr ellipse = make<OdDbEllipse>();
    ASSERT_EQ(ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5), eOk);
    OdGePoint3d p;
    ASSERT_EQ(ellipse->getClosestPointTo({5, 0, 0}, p), eOk);
    EXPECT_TRUE(geoCurvesNear(p, {2, 0, 1}));
    SetTqGeExtension(nullptr);
}

} // namespace

// Perpendicular and tangent snaps from a last point, for every kind of curve; the
// feet lie on the curve itself.
TEST_F(GeoCurves, PerpendicularAndTangentSnapsFromTheLastPoint)
{
    OdDbLinePtr line = make<OdDbLine>();
    line->setStartPoint({0, 0, 0});
    line->setEndPoint({10, 0, 0});
    OdDbCirclePtr circle = make<OdDbCircle>();
    circle->setCenter({0, 0, 0});
    circle->setRadius(5.0);
    OdDbArcPtr arc = make<OdDbArc>();
    arc->setCenter({0, 0, 0});
    arc->setRadius(5.0);
    arc->setStartAngle(0.0);
    arc->setEndAngle(kGeoCurvesPi / 2);
    OdDbEllipsePtr ellipse = make<OdDbEllipse>();
    ASSERT_EQ(ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5), eOk);
    OdDbPolylinePtr pl = make<OdDbPolyline>();
    pl->addVertexAt(0, {0, 0});
    pl->addVertexAt(1, {10, 0});
    pl->addVertexAt(2, {10, 10});

    const double r = std::sqrt(75.0) / 2.0; // tangent from (10,0) to the circle of radius 5
    const struct
    {
        const char* name;
        const OdDbEntity* entity;
        OdDb::OsnapMode mode;
        OdGePoint3d last;
        std::vector<OdGePoint3d> expected; // all the points, in any order
    } cases[] = {
        {"line foot", line.get(), OdDb::kOsModePerp, {4, 7, 0}, {{4, 0, 0}}},
        {"line foot past its end", line.get(), OdDb::kOsModePerp, {12, 7, 0}, {}},
        {"line has no tangent", line.get(), OdDb::kOsModeTan, {4, 7, 0}, {}},
        {"circle: near and far side", circle.get(), OdDb::kOsModePerp, {10, 0, 0}, {{5, 0, 0}, {-5, 0, 0}}},
        {"arc: only the side it covers", arc.get(), OdDb::kOsModePerp, {10, 0, 0}, {{5, 0, 0}}},
        {"circle tangents", circle.get(), OdDb::kOsModeTan, {10, 0, 0}, {{2.5, r, 0}, {2.5, -r, 0}}},
        {"arc: one tangent", arc.get(), OdDb::kOsModeTan, {10, 0, 0}, {{2.5, r, 0}}},
        {"no tangent from inside", circle.get(), OdDb::kOsModeTan, {1, 1, 0}, {}},
        {"ellipse feet on the axis", ellipse.get(), OdDb::kOsModePerp, {10, 0, 0}, {{4, 0, 0}, {-4, 0, 0}}},
        {"ellipse tangents", ellipse.get(), OdDb::kOsModeTan, {8, 0, 0}, {{2, std::sqrt(3.0), 0}, {2, -std::sqrt(3.0), 0}}},
        {"polyline: a foot on each segment", pl.get(), OdDb::kOsModePerp, {5, 5, 0}, {{5, 0, 0}, {10, 5, 0}}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        OdGePoint3dArray points;
        ASSERT_EQ(entry.entity->getOsnapPoints(entry.mode, 0, entry.last, entry.last,
                                               OdGeMatrix3d::kIdentity, points),
                  eOk);
        EXPECT_EQ(points.size(), entry.expected.size());
        for (const OdGePoint3d& expected : entry.expected)
            EXPECT_TRUE(hasPoint(points, expected));
    }
}

// Ellipses meet lines, circles and other ellipses; the plane form gives the points of
// this curve where the two cross as seen along the plane's normal.
TEST_F(GeoCurves, EllipseIntersectionsAndApparentIntersections)
{
    OdDbEllipsePtr ellipse = make<OdDbEllipse>();
    ASSERT_EQ(ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5), eOk);
    OdDbLinePtr vertical = make<OdDbLine>();
    vertical->setStartPoint({0, -5, 0});
    vertical->setEndPoint({0, 5, 0});
    OdDbLinePtr shortLine = make<OdDbLine>();
    shortLine->setStartPoint({-1, 0, 0});
    shortLine->setEndPoint({1, 0, 0});
    OdDbCirclePtr circle = make<OdDbCircle>();
    circle->setCenter({6, 0, 0});
    circle->setRadius(1.0);
    OdDbEllipsePtr turned = make<OdDbEllipse>();
    ASSERT_EQ(turned->set({0, 0, 0}, OdGeVector3d::kZAxis, {0, 4, 0}, 0.5), eOk);

    struct Case
    {
        const char* name;
        const OdDbEntity* a;
        const OdDbEntity* b;
        OdDb::Intersect type;
        std::vector<OdGePoint3d> expected;
    };
    const double c = 4.0 / std::sqrt(5.0);
    const Case cases[] = {
        {"ellipse and line", ellipse.get(), vertical.get(), OdDb::kOnBothOperands, {{0, 2, 0}, {0, -2, 0}}},
        {"line and ellipse", vertical.get(), ellipse.get(), OdDb::kOnBothOperands, {{0, 2, 0}, {0, -2, 0}}},
        {"short line inside", ellipse.get(), shortLine.get(), OdDb::kOnBothOperands, {}},
        {"short line extended", ellipse.get(), shortLine.get(), OdDb::kExtendArg, {{4, 0, 0}, {-4, 0, 0}}},
        {"ellipse and circle", ellipse.get(), circle.get(), OdDb::kOnBothOperands, {}},
        {"two ellipses", ellipse.get(), turned.get(), OdDb::kOnBothOperands, {{c, c, 0}, {-c, c, 0}, {c, -c, 0}, {-c, -c, 0}}},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        OdGePoint3dArray points;
        ASSERT_EQ(entry.a->intersectWith(entry.b, entry.type, points), eOk);
        EXPECT_EQ(points.size(), entry.expected.size());
        for (const OdGePoint3d& expected : entry.expected)
            EXPECT_TRUE(hasPoint(points, expected));
    }

    // Seen from above, a line lifted to z 3 crosses a line at z 0; the points are this
    // curve's own.
    OdDbLinePtr low = make<OdDbLine>();
    low->setStartPoint({0, 0, 0});
    low->setEndPoint({10, 0, 0});
    OdDbLinePtr high = make<OdDbLine>();
    high->setStartPoint({5, -5, 3});
    high->setEndPoint({5, 5, 3});
    const OdGePlane plan(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
    OdGePoint3dArray points;
    ASSERT_EQ(low->intersectWith(high.get(), OdDb::kOnBothOperands, points), eOk);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(low->intersectWith(high.get(), OdDb::kOnBothOperands, plan, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(geoCurvesNear(points[0], {5, 0, 0}));
    points.clear();
    ASSERT_EQ(high->intersectWith(low.get(), OdDb::kOnBothOperands, plan, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(geoCurvesNear(points[0], {5, 0, 3}));

    // Lines that stop short meet only when extended; arcs and polylines take part too.
    OdDbLinePtr apart = make<OdDbLine>();
    apart->setStartPoint({8, 2, 0});
    apart->setEndPoint({8, 8, 0});
    OdDbLinePtr first = make<OdDbLine>();
    first->setStartPoint({0, 0, 0});
    first->setEndPoint({5, 0, 0});
    points.clear();
    ASSERT_EQ(first->intersectWith(apart.get(), OdDb::kOnBothOperands, plan, points), eOk);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(first->intersectWith(apart.get(), OdDb::kExtendBoth, plan, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(geoCurvesNear(points[0], {8, 0, 0}));
    OdDbArcPtr arc = make<OdDbArc>();
    arc->setCenter({0, 0, 2});
    arc->setRadius(5.0);
    arc->setStartAngle(0.0);
    arc->setEndAngle(kGeoCurvesPi);
    OdDbPolylinePtr pl = make<OdDbPolyline>();
    pl->addVertexAt(0, {-10, 3});
    pl->addVertexAt(1, {10, 3});
    points.clear();
    ASSERT_EQ(pl->intersectWith(arc.get(), OdDb::kOnBothOperands, plan, points), eOk);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_TRUE(hasPoint(points, {4, 3, 0}));
    EXPECT_TRUE(hasPoint(points, {-4, 3, 0}));
}
