// Straight curves: intersections of lines, segments and rays (crossing, parallel,
// skew, outside a bounded interval), nearest points and polylines.

#include <OdGe/OdGe.h>

#include <OdRoot/OdError.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Runs pairs of straight curves through one table-driven test, then checks nearest points, segment
// properties and polylines with direct calls. Each row holds its operands through the common base
// pointer, so a single test body serves lines, segments and rays and can swap the two operands.
// The flag in the row picks the check: either the point found is compared, or the output must
// still hold the value it had before the call. Bounded curves reuse the positions of unbounded
// ones, so that the interval alone changes the answer.
struct LinearIntersectCase
{
    // Becomes part of the gtest test name, so it must be unique in the table and made of letters
    // and digits, without spaces.
    const char* name;
    // Held by pointer because the operands differ in concrete type; gtest copies the rows, and the
    // copies share the curves.
    std::shared_ptr<OdGeLinearEnt3d> first;
    std::shared_ptr<OdGeLinearEnt3d> second;
    bool intersects;
    // Read only when intersects is true, so rows without a common point leave it as {}.
    OdGePoint3d point;
};

std::shared_ptr<OdGeLinearEnt3d> line(OdGePoint3d a, OdGePoint3d b)
{
    return std::make_shared<OdGeLine3d>(a, b);
}

std::shared_ptr<OdGeLinearEnt3d> seg(OdGePoint3d a, OdGePoint3d b)
{
    return std::make_shared<OdGeLineSeg3d>(a, b);
}

// Takes a direction, whereas line and seg take a second point.
std::shared_ptr<OdGeLinearEnt3d> ray(OdGePoint3d a, OdGeVector3d d)
{
    return std::make_shared<OdGeRay3d>(a, d);
}

class LinearIntersectTest : public ::testing::TestWithParam<LinearIntersectCase>
{
};

TEST_P(LinearIntersectTest, FindsTheCommonPointOrNone)
{
    const LinearIntersectCase& c = GetParam();
    // No row expects this point, so any write by a failing call shows up below.
    OdGePoint3d p(-99, -99, -99);
    EXPECT_EQ(c.first->intersectWith(*c.second, p), c.intersects);
    if (c.intersects)
        EXPECT_TRUE(p.isEqualTo(c.point, OdGeTol(1e-9))) << p.x << " " << p.y << " " << p.z;
    else
        EXPECT_TRUE(p == OdGePoint3d(-99, -99, -99)) << "point written on failure";
    // The answer must not depend on the order of the operands.
    OdGePoint3d q;
    EXPECT_EQ(c.second->intersectWith(*c.first, q), c.intersects);
}

// Coincident lines share endless points and so have no single answer. In SegmentAndLine the line
// runs along y = 0 while the segment spans y from 1 to 2, so they miss although the carriers meet
// at (5, 0, 0). RayBehindItsBase would need to go 3 units backwards. The degenerate segment lies
// on the line, yet without a direction it gives no intersection.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearIntersectTest,
    ::testing::Values(
        LinearIntersectCase{"CrossingLines",
                            line({0, 0, 0}, {1, 1, 0}),
                            line({0, 2, 0}, {2, 0, 0}),
                            true,
                            {1, 1, 0}},
        LinearIntersectCase{"LinesMeetOutsideTheirDefiningPoints",
                            line({0, 0, 0}, {1, 0, 0}),
                            line({5, 1, 0}, {5, 2, 0}),
                            true,
                            {5, 0, 0}},
        LinearIntersectCase{
            "ParallelLines", line({0, 0, 0}, {1, 0, 0}), line({0, 1, 0}, {1, 1, 0}), false, {}},
        LinearIntersectCase{
            "CoincidentLines", line({0, 0, 0}, {1, 0, 0}), line({2, 0, 0}, {3, 0, 0}), false, {}},
        LinearIntersectCase{
            "SkewLines", line({0, 0, 0}, {1, 0, 0}), line({0, 0, 1}, {0, 1, 1}), false, {}},
        LinearIntersectCase{
            "LinesIn3d", line({0, 0, 0}, {1, 1, 1}), line({2, 2, 0}, {2, 2, 4}), true, {2, 2, 2}},
        LinearIntersectCase{"SegmentsCrossing",
                            seg({0, 0, 0}, {4, 4, 0}),
                            seg({0, 4, 0}, {4, 0, 0}),
                            true,
                            {2, 2, 0}},
        LinearIntersectCase{"SegmentsTouchingAtAnEnd",
                            seg({0, 0, 0}, {2, 0, 0}),
                            seg({2, 0, 0}, {2, 3, 0}),
                            true,
                            {2, 0, 0}},
        LinearIntersectCase{"SegmentsWhoseLinesCrossOutside",
                            seg({0, 0, 0}, {1, 0, 0}),
                            seg({5, 1, 0}, {5, 2, 0}),
                            false,
                            {}},
        LinearIntersectCase{
            "SegmentAndLine", seg({5, 1, 0}, {5, 2, 0}), line({0, 0, 0}, {1, 0, 0}), false, {}},
        LinearIntersectCase{
            "RayAhead", ray({0, 0, 0}, {1, 0, 0}), line({3, -1, 0}, {3, 1, 0}), true, {3, 0, 0}},
        LinearIntersectCase{"RayBehindItsBase",
                            ray({0, 0, 0}, {1, 0, 0}),
                            line({-3, -1, 0}, {-3, 1, 0}),
                            false,
                            {}},
        LinearIntersectCase{
            "DegenerateSegment", seg({1, 1, 0}, {1, 1, 0}), line({0, 0, 0}, {2, 2, 0}), false, {}}),
    [](const ::testing::TestParamInfo<LinearIntersectCase>& info) { return info.param.name; });

TEST(LinearEnt3d, NearestPointIsClampedToTheInterval)
{
    const OdGeLineSeg3d segment({0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(segment.closestPointTo({4, 3, 0}) == OdGePoint3d(4, 0, 0));
    EXPECT_TRUE(segment.closestPointTo({-5, 1, 0}) == OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(segment.closestPointTo({15, 1, 0}) == OdGePoint3d(10, 0, 0));
    // Clamping gives (10, 0, 0); the offset (3, 4, 0) left over has length 5.
    EXPECT_DOUBLE_EQ(segment.distanceTo({13, 4, 0}), 5.0);
    EXPECT_DOUBLE_EQ(segment.distanceTo({5, 0, 2}), 2.0);

    const OdGeLine3d unbounded({0, 0, 0}, OdGeVector3d(1, 0, 0));
    // Nothing is clamped here: the foot is (-50, 0, 0) and the offset (0, 3, 4) has length 5.
    EXPECT_DOUBLE_EQ(unbounded.distanceTo({-50, 3, 4}), 5.0);

    const OdGeRay3d half({0, 0, 0}, OdGeVector3d(0, 2, 0));
    EXPECT_TRUE(half.closestPointTo({1, -7, 0}) == OdGePoint3d(0, 0, 0));
    // The direction has length 2, but the foot is still the plain projection, at y = 7.
    EXPECT_TRUE(half.closestPointTo({1, 7, 0}) == OdGePoint3d(0, 7, 0));
}

TEST(LinearEnt3d, SegmentEndsAndKinds)
{
    const OdGeLineSeg3d segment({1, 2, 3}, {3, 2, 3});
    EXPECT_TRUE(segment.midPoint() == OdGePoint3d(2, 2, 3));
    EXPECT_DOUBLE_EQ(segment.length(), 2.0);
    // The ends differ by (2, 0, 0), so the direction comes back with unit length.
    EXPECT_TRUE(segment.direction() == OdGeVector3d(1, 0, 0));
    EXPECT_TRUE(segment.isOn({2.5, 2, 3}));
    // On the carrying line, but past the end at x = 3.
    EXPECT_FALSE(segment.isOn({4, 2, 3}));
    EXPECT_TRUE(segment.isKindOf(OdGe::kLinearEnt3d));
    EXPECT_TRUE(segment.isKindOf(OdGe::kCurve3d));
    EXPECT_FALSE(segment.isKindOf(OdGe::kLine3d));
    EXPECT_EQ(OdGeRay3d().type(), OdGe::kRay3d);
}

TEST(Polyline3d, LengthParameterAndNearestPoint)
{
    const OdGePolyline3d pl({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
    EXPECT_EQ(pl.numFitPoints(), 3);
    EXPECT_DOUBLE_EQ(pl.length(), 7.0);
    // The whole part of the parameter counts segments: 1.5 is halfway along the second one, from
    // (4, 0, 0) to (4, 3, 0).
    EXPECT_TRUE(pl.evalPoint(1.5) == OdGePoint3d(4, 1.5, 0));
    // The last parameter is 2; anything beyond it gives the end point.
    EXPECT_TRUE(pl.evalPoint(9) == OdGePoint3d(4, 3, 0));
    // The second segment is 1 away, while the first gets no closer than its end (4, 0, 0), so
    // every segment has to be compared.
    EXPECT_TRUE(pl.closestPointTo({5, 2, 0}) == OdGePoint3d(4, 2, 0));
    EXPECT_TRUE(pl.closestPointTo({1, -1, 0}) == OdGePoint3d(1, 0, 0));
    // Without points there is no nearest one to return, hence the exception.
    EXPECT_THROW(OdGePolyline3d().closestPointTo({0, 0, 0}), OdError);
}

} // namespace
