// Circular and elliptical arcs: sweeps across angle 0, nearest points (inside and
// outside the sweep, from the centre, off the plane), intersections with lines and
// arcs (two points, tangent, none), ellipse lengths and the geometry hook.

#include <OdGe/OdGe.h>

#include <OdRoot/OdError.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr double kCurvesArcsPi = std::numbers::pi;

double deg(double d)
{
    return d * kCurvesArcsPi / 180.0;
}

// The arc lies in a plane parallel to XY, with angles counted from +X towards +Y.
OdGeCircArc3d arcXY(OdGePoint3d c, double r, double startDeg, double endDeg)
{
    return OdGeCircArc3d(c, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, r, deg(startDeg),
                         deg(endDeg));
}

// From 350 to 10 degrees the arc must run 20 degrees through 0, not 340 degrees back. The end
// angle has to exceed the start angle by that sweep, whatever the values stored.
TEST(CircArc3d, SweepAcrossZeroKeepsTheShortWay)
{
    const OdGeCircArc3d arc = arcXY({0, 0, 0}, 2.0, 350, 10);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), deg(20), 1e-12);
    EXPECT_NEAR(arc.length(), 2.0 * deg(20), 1e-12);
    // 350 degrees equals -10 degrees, so the start has x = 2 cos 10 and y = -2 sin 10.
    EXPECT_TRUE(arc.startPoint().isEqualTo({2 * std::cos(deg(10)), -2 * std::sin(deg(10)), 0}));
    EXPECT_TRUE(arc.containsAngle(0.0));
    EXPECT_FALSE(arc.containsAngle(deg(180)));
    EXPECT_FALSE(arc.isClosed());

    // Without angles the constructor makes a whole circle, of length 2 * pi * 3 = 6 pi.
    const OdGeCircArc3d full({1, 1, 0}, OdGeVector3d::kZAxis, 3.0);
    EXPECT_TRUE(full.isClosed());
    EXPECT_NEAR(full.length(), 6.0 * kCurvesArcsPi, 1e-12);
}

TEST(CircArc3d, RejectsDegenerateAxes)
{
    // A zero normal defines no plane.
    EXPECT_THROW(OdGeCircArc3d({0, 0, 0}, OdGeVector3d(0, 0, 0), 1.0), OdError);
    // The reference direction is parallel to the normal, so it leaves no direction in the plane
    // from which to count angles.
    EXPECT_THROW(OdGeCircArc3d({0, 0, 0}, OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 5), 1.0, 0, 1),
                 OdError);
}

// One row of the nearest-point table. The name becomes part of the gtest name, so it must be
// unique in the table and free of spaces and punctuation.
struct ClosestCase
{
    const char* name;
    OdGePoint3d point;
    OdGePoint3d expected;
};

class CircArcClosestTest : public ::testing::TestWithParam<ClosestCase>
{
};

// Quarter arc of radius 5 from 0 to 90 degrees around the origin.
TEST_P(CircArcClosestTest, NearestPointOfQuarterArc)
{
    const OdGeCircArc3d arc = arcXY({0, 0, 0}, 5.0, 0, 90);
    const OdGePoint3d got = arc.closestPointTo(GetParam().point);
    EXPECT_TRUE(got.isEqualTo(GetParam().expected, OdGeTol(1e-9)))
        << got.x << " " << got.y << " " << got.z;
}

// Points within the sweep project radially: (10,10) goes to 5/sqrt(2) on both axes. For (3,-4) the
// nearest point of the whole circle lies outside the sweep, so the nearer end wins: (5,0) is about
// 4.47 away and (0,5) about 9.49. The centre is equally far from the whole arc, and the start is
// the agreed answer. Height above the plane does not move the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircArcClosestTest,
    ::testing::Values(ClosestCase{"OutsideCircleInsideSweep",
                                  {10, 10, 0},
                                  {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0}},
                      ClosestCase{"InsideCircleInsideSweep", {0, 1, 0}, {0, 5, 0}},
                      ClosestCase{"OutsideSweepNearStart", {3, -4, 0}, {5, 0, 0}},
                      ClosestCase{"OutsideSweepNearEnd", {-4, 3, 0}, {0, 5, 0}},
                      ClosestCase{"AtCentreGivesTheStart", {0, 0, 0}, {5, 0, 0}},
                      ClosestCase{"AboveThePlane", {0, 2, 7}, {0, 5, 0}}),
    [](const ::testing::TestParamInfo<ClosestCase>& info) { return info.param.name; });

// From x = 5 the gap is 5 - 2 = 3. From the centre every point of the circle is one radius away.
TEST(CircArc3d, DistanceUsesTheNearestPoint)
{
    const OdGeCircArc3d circle({0, 0, 0}, OdGeVector3d::kZAxis, 2.0);
    EXPECT_NEAR(circle.distanceTo({5, 0, 0}), 3.0, 1e-12);
    EXPECT_NEAR(circle.distanceTo({0, 0, 0}), 2.0, 1e-12);
}

// The points found (p1, p2) are the expected ones, in either order for two.
void expectMeetingPoints(int count, const OdGePoint3d& p1, const OdGePoint3d& p2,
                         const OdGePoint3d& e1, const OdGePoint3d& e2)
{
    const auto near = [](const OdGePoint3d& a, const OdGePoint3d& b)
    { return a.isEqualTo(b, OdGeTol(1e-9)); };
    // Only the points covered by count are compared; with count 0 nothing is checked, and with
    // count 1 p2 and e2 are ignored.
    if (count == 1)
        EXPECT_TRUE(near(p1, e1)) << p1.x << " " << p1.y << " " << p1.z;
    if (count == 2)
        EXPECT_TRUE((near(p1, e1) && near(p2, e2)) || (near(p1, e2) && near(p2, e1)))
            << p1.x << " " << p1.y << " / " << p2.x << " " << p2.y;
}

// Expected points beyond count are fillers and are not compared.
struct LineArcCase
{
    const char* name;
    OdGePoint3d from;
    OdGePoint3d to;
    // True tests the bounded segment, false the endless line through the same two points.
    bool segment;
    int count;
    OdGePoint3d p1;
    OdGePoint3d p2;
};

class LineArcTest : public ::testing::TestWithParam<LineArcCase>
{
};

// Upper half circle of radius 5 about the origin (0 to 180 degrees).
TEST_P(LineArcTest, IntersectsUpperHalfCircle)
{
    const LineArcCase& c = GetParam();
    const OdGeCircArc3d arc = arcXY({0, 0, 0}, 5.0, 0, 180);
    const OdGeLine3d line(c.from, c.to);
    const OdGeLineSeg3d seg(c.from, c.to);
    // The cast gives both branches the common base type; the two classes would otherwise not
    // combine in one conditional. The result refers to seg or line without a copy.
    const OdGeLinearEnt3d& ent = c.segment ? static_cast<const OdGeLinearEnt3d&>(seg) : line;
    // Starts at a value no case expects, so a call that finds nothing must still write 0.
    int n = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(arc.intersectWith(ent, n, p1, p2), c.count > 0);
    // ASSERT ends the test here on a wrong count, before points that may not have been set are
    // compared.
    ASSERT_EQ(n, c.count);
    expectMeetingPoints(c.count, p1, p2, c.p1, c.p2);
}

// The chord at y = 3 meets the circle at x = sqrt(25 - 9) = 4 and -4. The vertical line also meets
// the whole circle at (0,-5), which the half arc lacks. The segment from x = 0 to 10 reaches only
// (4,3). The piercing line hits the arc since 3*3 + 4*4 = 25, while (1,1) lies inside and is no
// contact.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineArcTest,
    ::testing::Values(
        LineArcCase{"HorizontalChord", {-10, 3, 0}, {10, 3, 0}, false, 2, {-4, 3, 0}, {4, 3, 0}},
        LineArcCase{"TangentAtTop", {-10, 5, 0}, {10, 5, 0}, false, 1, {0, 5, 0}, {}},
        LineArcCase{"MissesTheCircle", {-10, 6, 0}, {10, 6, 0}, false, 0, {}, {}},
        LineArcCase{"CrossesOnlyTheMissingHalf", {-10, -3, 0}, {10, -3, 0}, false, 0, {}, {}},
        LineArcCase{"VerticalThroughCentre", {0, -10, 0}, {0, 10, 0}, false, 1, {0, 5, 0}, {}},
        LineArcCase{"SegmentTooShort", {-1, 3, 0}, {1, 3, 0}, true, 0, {}, {}},
        LineArcCase{"SegmentReachingOneSide", {0, 3, 0}, {10, 3, 0}, true, 1, {4, 3, 0}, {}},
        LineArcCase{"PiercesThePlaneOnTheArc", {3, 4, -2}, {3, 4, 2}, false, 1, {3, 4, 0}, {}},
        LineArcCase{"PiercesThePlaneInside", {1, 1, -2}, {1, 1, 2}, false, 0, {}, {}},
        LineArcCase{"ParallelAbovePlane", {-10, 3, 1}, {10, 3, 1}, false, 0, {}, {}}),
    [](const ::testing::TestParamInfo<LineArcCase>& info) { return info.param.name; });

// second is the operand that varies; the first is fixed in the test body.
struct ArcArcCase
{
    const char* name;
    OdGeCircArc3d second;
    int count;
    OdGePoint3d p1;
    OdGePoint3d p2;
};

class ArcArcTest : public ::testing::TestWithParam<ArcArcCase>
{
};

// First operand: full circle of radius 5 about the origin in the XY plane.
TEST_P(ArcArcTest, IntersectsCircleOfRadiusFive)
{
    const ArcArcCase& c = GetParam();
    const OdGeCircArc3d circle({0, 0, 0}, OdGeVector3d::kZAxis, 5.0);
    int n = -1;
    OdGePoint3d p1, p2;
    EXPECT_EQ(circle.intersectWith(c.second, n, p1, p2), c.count > 0);
    ASSERT_EQ(n, c.count);
    expectMeetingPoints(c.count, p1, p2, c.p1, c.p2);
}

// Centres 8 apart with radii 5 meet at x = 4, y = 3 and -3. Seen from (8,0) those points lie at
// about 143 and 217 degrees, so the arc from 90 to 180 keeps one. Tangency is 5 + 3 = 8 outside
// and 5 - 3 = 2 inside. Coincident circles share endless points and report 0. The circle in the XZ
// plane crosses XY at x = 1 and 5, of which only 5 is on the first circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcArcTest,
    ::testing::Values(
        ArcArcCase{"TwoPoints",
                   OdGeCircArc3d({8, 0, 0}, OdGeVector3d::kZAxis, 5.0),
                   2,
                   {4, 3, 0},
                   {4, -3, 0}},
        ArcArcCase{"ArcKeepsOnlyItsSweep", arcXY({8, 0, 0}, 5.0, 90, 180), 1, {4, 3, 0}, {}},
        ArcArcCase{"TangentOutside",
                   OdGeCircArc3d({8, 0, 0}, OdGeVector3d::kZAxis, 3.0),
                   1,
                   {5, 0, 0},
                   {}},
        ArcArcCase{
            "TangentInside", OdGeCircArc3d({2, 0, 0}, OdGeVector3d::kZAxis, 3.0), 1, {5, 0, 0}, {}},
        ArcArcCase{"TooFarApart", OdGeCircArc3d({20, 0, 0}, OdGeVector3d::kZAxis, 3.0), 0, {}, {}},
        ArcArcCase{
            "NestedWithoutContact", OdGeCircArc3d({1, 0, 0}, OdGeVector3d::kZAxis, 1.0), 0, {}, {}},
        ArcArcCase{"Coincident", OdGeCircArc3d({0, 0, 0}, OdGeVector3d::kZAxis, 5.0), 0, {}, {}},
        ArcArcCase{
            "ParallelPlanes", OdGeCircArc3d({0, 0, 1}, OdGeVector3d::kZAxis, 5.0), 0, {}, {}},
        ArcArcCase{"CrossingPlanesOneContact",
                   OdGeCircArc3d({3, 0, 0}, OdGeVector3d::kYAxis, 2.0),
                   1,
                   {5, 0, 0},
                   {}},
        ArcArcCase{"PerpendicularThroughTwoPoints",
                   OdGeCircArc3d({0, 0, 0}, OdGeVector3d::kXAxis, 5.0),
                   2,
                   {0, 5, 0},
                   {0, -5, 0}}),
    [](const ::testing::TestParamInfo<ArcArcCase>& info) { return info.param.name; });

TEST(CircArc2d, NearestPointAndIntersections)
{
    const OdGeCircArc2d arc({0, 0}, 5.0, deg(350), deg(10));
    EXPECT_NEAR(arc.length(), 5.0 * deg(20), 1e-12);
    EXPECT_TRUE(arc.closestPointTo({10, 0}).isEqualTo({5, 0}));
    // The direction of (0,10) is 90 degrees, nearer to the end at 10 degrees than to the start at
    // 350.
    EXPECT_TRUE(arc.closestPointTo({0, 10}).isEqualTo(arc.endPoint()));
    // The centre gives the start point, the same rule as for the 3D arc.
    EXPECT_TRUE(arc.closestPointTo({0, 0}).isEqualTo(arc.startPoint()));

    const OdGeCircArc2d left({0, 0}, 5.0);
    const OdGeCircArc2d right({8, 0}, 5.0);
    int n = 0;
    OdGePoint2d p1, p2;
    ASSERT_TRUE(left.intersectWith(right, n, p1, p2));
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(p1.x, 4.0, 1e-12);
    // The order of the two points is left open, so only the size of y is checked.
    EXPECT_NEAR(std::fabs(p1.y), 3.0, 1e-12);
    EXPECT_FALSE(left.intersectWith(OdGeCircArc2d({0, 0}, 5.0), n, p1, p2));
    // n held 2 from the call before, so this shows that a failed intersection resets the count.
    EXPECT_EQ(n, 0);
    ASSERT_TRUE(left.intersectWith(OdGeCircArc2d({8, 0}, 3.0), n, p1, p2));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(p1.isEqualTo({5, 0}));
}

// a and b are the semi-axes, expected is the full perimeter.
struct PerimeterCase
{
    const char* name;
    double a;
    double b;
    double expected;
};

class EllipsePerimeterTest : public ::testing::TestWithParam<PerimeterCase>
{
};

TEST_P(EllipsePerimeterTest, WholeEllipseMatchesKnownValue)
{
    const PerimeterCase& c = GetParam();
    // The centre away from the origin must not affect the length.
    const OdGeEllipArc3d ellipse({1, 2, 3}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, c.a, c.b);
    EXPECT_TRUE(ellipse.isClosed());
    // The tolerance grows with the expected length, so the long ellipse is held to the same
    // relative accuracy as the short one.
    EXPECT_NEAR(ellipse.length(), c.expected, 1e-12 * c.expected);
    // The same length through the hook's base operation.
    CTqGeExtension base;
    EXPECT_NEAR(base.ellipsePerimeter(ellipse), c.expected, 1e-12 * c.expected);
}

// The circle has the exact value 2 * pi * 3. The flat ellipse of 10 by 1 comes out just above 40,
// which is twice its long axis there and back.
INSTANTIATE_TEST_SUITE_P(Cases, EllipsePerimeterTest,
                         ::testing::Values(PerimeterCase{"Circle", 3.0, 3.0, 6.0 * kCurvesArcsPi},
                                           PerimeterCase{"TwoByOne", 2.0, 1.0, 9.688448220547675},
                                           PerimeterCase{"TenByOne", 10.0, 1.0, 40.63974180100895}),
                         [](const ::testing::TestParamInfo<PerimeterCase>& info)
                         { return info.param.name; });

TEST(EllipArc3d, ArcLengthAcrossZeroAndQuarters)
{
    const double whole = 9.688448220547675;
    const OdGeEllipArc3d quarter({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0,
                                 0.0, kCurvesArcsPi / 2);
    // By symmetry a quarter between two axes is exactly a fourth of the perimeter, although equal
    // parameter steps elsewhere do not cover equal lengths.
    EXPECT_NEAR(quarter.length(), whole / 4, 1e-12);
    // From -90 to +90 degrees, written as 270 to 90: the right half.
    const OdGeEllipArc3d half({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0,
                              deg(270), deg(90));
    EXPECT_NEAR(half.length(), whole / 2, 1e-12);
    EXPECT_TRUE(half.startPoint().isEqualTo({0, -1, 0}));
    // A quarter turn after the start is parameter 0, the tip of the long axis, so evalPoint must
    // carry on correctly through 0.
    EXPECT_TRUE(half.evalPoint(half.startAng() + kCurvesArcsPi / 2).isEqualTo({2, 0, 0}));
    // The axes (1,0,0) and (1,1,0) have dot product 1, so they are not perpendicular and the
    // constructor must refuse them.
    EXPECT_THROW(OdGeEllipArc3d({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d(1, 1, 0), 2, 1),
                 OdError);
}

TEST(EllipArc3d, NearestPointInsideAndOutsideTheSweep)
{
    // Tilted into the XZ plane so the axes are not the world's.
    const OdGeEllipArc3d ellipse({1, 1, 1}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 4.0, 2.0);
    // On the long axis the answer is the tip, 1 + 4 = 5.
    EXPECT_TRUE(ellipse.closestPointTo({9, 1, 1}).isEqualTo({5, 1, 1}, OdGeTol(1e-9)));
    // The offset in y is at right angles to the plane and drops out; along the short axis the tip
    // is at z = 1 + 2 = 3.
    EXPECT_TRUE(ellipse.closestPointTo({1, 5, 4}).isEqualTo({1, 1, 3}, OdGeTol(1e-9)));
    // A point off the axes: the answer lies on the ellipse and the offset is normal to it.
    const OdGePoint3d p(4, 1, 3);
    const OdGePoint3d q = ellipse.closestPointTo(p);
    // Recovers the ellipse parameter, which is not the polar angle: each offset is divided by its
    // semi-axis before atan2.
    const double t = std::atan2((q.z - 1) / 2.0, (q.x - 1) / 4.0);
    EXPECT_TRUE(q.isEqualTo(ellipse.evalPoint(t), OdGeTol(1e-9)));
    // Derivative of (4 cos t, 2 sin t) in the XZ plane. At a nearest point inside the sweep the
    // offset p - q has no component along it.
    const OdGeVector3d tangent(-4 * std::sin(t), 0, 2 * std::cos(t));
    EXPECT_NEAR((p - q).dotProduct(tangent), 0.0, 1e-9);

    const OdGeEllipArc3d arc({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4.0, 2.0, 0,
                             kCurvesArcsPi / 2);
    // Both points lie beyond the quarter arc, so the answers are its ends: the start for the point
    // below the X axis, the end for the one left of the Y axis.
    EXPECT_TRUE(arc.closestPointTo({3, -5, 0}).isEqualTo({4, 0, 0}, OdGeTol(1e-9)));
    EXPECT_TRUE(arc.closestPointTo({-3, 1, 0}).isEqualTo({0, 2, 0}, OdGeTol(1e-9)));
}

TEST(EllipArc2d, NearestPointAndLength)
{
    // The long axis points along Y and the short one along -X, so a mix-up of the axes would show
    // in the expected points (0,2) and (-1,0).
    const OdGeEllipArc2d ellipse({0, 0}, OdGeVector2d::kYAxis, OdGeVector2d(-1, 0), 2.0, 1.0);
    EXPECT_NEAR(ellipse.length(), 9.688448220547675, 1e-12);
    EXPECT_TRUE(ellipse.closestPointTo({0, 7}).isEqualTo({0, 2}, OdGeTol(1e-9)));
    EXPECT_TRUE(ellipse.closestPointTo({-3, 0}).isEqualTo({-1, 0}, OdGeTol(1e-9)));
}

// Records the calls and answers with fixed values so the routing is visible.
class RecordingHook : public CTqGeExtension
{
public:
    double ellipsePerimeter(const OdGeEllipArc3d&) override
    {
        ++perimeterCalls;
        return 42.0;
    }
    bool getClosestPointTo(const OdGeEllipArc3d&, const OdGePoint3d&, OdGePoint3d& closest,
                           const OdGeTol&) const override
    {
        ++closest3dCalls;
        // This point is not on the ellipses tested, so finding it in a result proves that the hook
        // supplied it. It is written even when answer is false.
        closest.set(7, 7, 7);
        return answer;
    }
    bool getClosestPointTo(const OdGeEllipArc2d&, const OdGePoint2d&, OdGePoint2d& closest,
                           const OdGeTol&) const override
    {
        ++closest2dCalls;
        closest.set(7, 7);
        return answer;
    }

    int perimeterCalls = 0;
    // Mutable because the overrides that count here are const; ellipsePerimeter is not const and
    // needs no such counter.
    mutable int closest3dCalls = 0;
    mutable int closest2dCalls = 0;
    // Return value of both nearest-point overrides; false means that the hook found nothing.
    bool answer = true;
};

class GeHookTest : public ::testing::Test
{
protected:
    // Each registered hook is a local of its test, so a pointer to it must not stay in use
    // afterwards. gtest runs this after each test of the fixture, even when an ASSERT ended the
    // body early.
    void TearDown() override { standin::resetAll(); }
};

TEST_F(GeHookTest, WholeEllipseLengthAndNearestPointsAskTheHook)
{
    RecordingHook hook;
    SetTqGeExtension(&hook);
    const OdGeEllipArc3d whole({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
    // Exact comparison works because the hook's value must pass through unchanged; the real
    // perimeter is about 9.69.
    EXPECT_EQ(whole.length(), 42.0);
    EXPECT_TRUE(whole.closestPointTo({5, 0, 0}) == OdGePoint3d(7, 7, 7));
    const OdGeEllipArc2d flat({0, 0}, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 2.0, 1.0);
    EXPECT_TRUE(flat.closestPointTo({5, 0}) == OdGePoint2d(7, 7));
    // One call per query: the library must neither skip the hook nor ask it twice.
    EXPECT_EQ(hook.perimeterCalls, 1);
    EXPECT_EQ(hook.closest3dCalls, 1);
    EXPECT_EQ(hook.closest2dCalls, 1);

    // A part of an ellipse is measured by the library itself.
    const OdGeEllipArc3d quarter({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0,
                                 0.0, kCurvesArcsPi / 2);
    EXPECT_NEAR(quarter.length(), 9.688448220547675 / 4, 1e-12);
    // Still 1 from the whole ellipse, so the quarter arc did not ask the hook.
    EXPECT_EQ(hook.perimeterCalls, 1);
}

// The hook writes (7,7,7) and then returns false, so the expected (2,0,0) shows that the library
// drops that output and uses its own result. The call count confirms that the hook was asked
// first.
TEST_F(GeHookTest, HookThatFindsNothingLeavesTheLibraryAnswer)
{
    RecordingHook hook;
    hook.answer = false;
    SetTqGeExtension(&hook);
    const OdGeEllipArc3d ellipse({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
    EXPECT_TRUE(ellipse.closestPointTo({5, 0, 0}).isEqualTo({2, 0, 0}, OdGeTol(1e-9)));
    EXPECT_EQ(hook.closest3dCalls, 1);
}

// Calls the base class directly, without registering it. Its operations must return true and give
// the real nearest points, so a derived hook that overrides only some of them keeps working
// answers for the rest.
TEST_F(GeHookTest, BaseOperationsGiveTheLibraryNumerics)
{
    const CTqGeExtension base;
    const OdGeEllipArc3d ellipse({0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
    OdGePoint3d p3;
    EXPECT_TRUE(base.getClosestPointTo(ellipse, {0, 5, 0}, p3, OdGeContext::gTol));
    EXPECT_TRUE(p3.isEqualTo({0, 1, 0}, OdGeTol(1e-9)));
    const OdGeEllipArc2d flat({0, 0}, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 2.0, 1.0);
    OdGePoint2d p2;
    EXPECT_TRUE(base.getClosestPointTo(flat, {-5, 0}, p2, OdGeContext::gTol));
    EXPECT_TRUE(p2.isEqualTo({-2, 0}, OdGeTol(1e-9)));
}

} // namespace
