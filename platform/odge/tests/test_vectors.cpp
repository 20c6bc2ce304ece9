// Vector and point behaviour that callers rely on: angle direction about a
// reference axis, parallel/perpendicular tests with degenerate input, tolerances.

#include <OdGe/OdGe.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// Checks angles, parallel tests, normalization and comparisons for vectors and points in 3D, then
// the same rules in 2D. Angles are in radians, run counter-clockwise and stay from 0 up to but not
// including 2 pi, so swapping the operands changes the result unless they are parallel or
// opposite. Zero-length vectors have no direction, and the tests pin down what each call answers
// for them. Equality of points works within a tolerance, not bit by bit.
constexpr double kVectorsPi = std::numbers::pi;

struct AngleCase
{
    // Shown on failure only; it contains spaces and signs, which gtest test names may not have, so
    // the suite names its tests by index.
    const char* name;
    OdGeVector3d from;
    OdGeVector3d to;
    // The side from which the turn is seen: negating it turns an angle a into 2 pi - a, except at
    // 0 and pi.
    OdGeVector3d reference;
    double expected;
};

class AngleToTest : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P(AngleToTest, MeasuresCounterClockwiseAboutReference)
{
    const AngleCase& c = GetParam();
    EXPECT_NEAR(c.from.angleTo(c.to, c.reference), c.expected, 1e-12) << c.name;
}

// X cross Z is -Y, against the reference, so that angle is 2 pi - pi/2 = 3 pi/2. Opposite vectors
// have a zero cross product and give pi for either reference. With the reference in the plane of
// both vectors, the cross product has no part along it, and the plain angle pi/2 is expected.
INSTANTIATE_TEST_SUITE_P(
    Table, AngleToTest,
    ::testing::Values(
        AngleCase{"x to y about z", OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                  OdGeVector3d::kZAxis, kVectorsPi / 2},
        AngleCase{"y to x about z", OdGeVector3d::kYAxis, OdGeVector3d::kXAxis,
                  OdGeVector3d::kZAxis, 3 * kVectorsPi / 2},
        AngleCase{"x to y about -z", OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                  -OdGeVector3d::kZAxis, 3 * kVectorsPi / 2},
        AngleCase{"parallel", {2, 0, 0}, {5, 0, 0}, OdGeVector3d::kZAxis, 0.0},
        AngleCase{"antiparallel about z", {1, 1, 0}, {-2, -2, 0}, OdGeVector3d::kZAxis, kVectorsPi},
        AngleCase{"antiparallel about -z", {1, 1, 0}, {-2, -2, 0}, -OdGeVector3d::kZAxis, kVectorsPi},
        AngleCase{"x to z about y", OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                  OdGeVector3d::kYAxis, 3 * kVectorsPi / 2},
        AngleCase{"x to -z about y", OdGeVector3d::kXAxis, -OdGeVector3d::kZAxis,
                  OdGeVector3d::kYAxis, kVectorsPi / 2},
        AngleCase{"reference in the plane of both", OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                  OdGeVector3d::kXAxis, kVectorsPi / 2},
        AngleCase{
            "lengths do not matter", {3, 0, 0}, {-7, 7, 0}, OdGeVector3d::kZAxis, 3 * kVectorsPi / 4}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::to_string(info.index); });

TEST(Vector3d, AngleToDefaultsToTheZAxis)
{
    EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo(OdGeVector3d::kYAxis), kVectorsPi / 2, 1e-12);
    EXPECT_NEAR(OdGeVector3d::kYAxis.angleTo(OdGeVector3d::kXAxis), 3 * kVectorsPi / 2, 1e-12);
}

TEST(Vector3d, AngleJustBelowFullTurnStaysBelowTwoPi)
{
    // A hair clockwise of X must give almost 2 pi, never 2 pi itself.
    const double tiny[] = {1e-9, 1e-15, 1e-300};
    for (double t : tiny)
    {
        // Doubles near 2 pi are about 9e-16 apart, so computing 2 pi - 1e-300 rounds to 2 pi
        // itself. The range is therefore checked instead of an exact value, and 0 is an acceptable
        // answer.
        const double a = OdGeVector3d::kXAxis.angleTo({1.0, -t, 0.0});
        EXPECT_GE(a, 0.0) << t;
        EXPECT_LT(a, 2 * kVectorsPi) << t;
    }
}

TEST(Vector3d, ParallelAndPerpendicularRefuseZeroLength)
{
    const OdGeVector3d zero;
    // Both the cross and the dot product with a zero vector are zero, so without a length check it
    // would pass as parallel and perpendicular to everything.
    EXPECT_FALSE(zero.isParallelTo(OdGeVector3d::kXAxis));
    EXPECT_FALSE(OdGeVector3d::kXAxis.isParallelTo(zero));
    EXPECT_FALSE(zero.isPerpendicularTo(OdGeVector3d::kXAxis));

    // Opposite directions count as parallel, whatever their lengths.
    EXPECT_TRUE(OdGeVector3d(1, 2, 3).isParallelTo({-2, -4, -6}));
    EXPECT_FALSE(OdGeVector3d(1, 2, 3).isParallelTo({1, 2, 3.001}));
    EXPECT_TRUE(OdGeVector3d(1, 1, 0).isPerpendicularTo({-5, 5, 0}));
    EXPECT_FALSE(OdGeVector3d(1, 1, 0).isPerpendicularTo({-5, 5.001, 0}));
}

TEST(Vector3d, NormalOfZeroLengthVectorIsLeftAlone)
{
    OdGeVector3d tiny(1e-12, 0, 0);
    // A length of 1e-12 is treated as zero; dividing by it would blow rounding noise up into a
    // unit vector.
    tiny.normalize();
    EXPECT_EQ(tiny.x, 1e-12);
    EXPECT_TRUE(tiny.isZeroLength());

    const OdGeVector3d n = OdGeVector3d(3, 0, 4).normal();
    // The length of (3, 0, 4) is 5, which gives 3/5 and 4/5.
    EXPECT_NEAR(n.x, 0.6, 1e-15);
    EXPECT_NEAR(n.z, 0.8, 1e-15);
    EXPECT_NEAR(n.length(), 1.0, 1e-15);
}

TEST(Vector3d, CrossProductIsRightHanded)
{
    EXPECT_TRUE(OdGeVector3d::kXAxis.crossProduct(OdGeVector3d::kYAxis) == OdGeVector3d::kZAxis);
    EXPECT_TRUE(OdGeVector3d::kYAxis.crossProduct(OdGeVector3d::kXAxis) == -OdGeVector3d::kZAxis);
}

TEST(Point3d, EqualityUsesTheGivenTolerance)
{
    const OdGePoint3d p(1, 2, 3);
    // These two checks place the default tolerance between 5e-11 and 5e-10.
    EXPECT_TRUE(p.isEqualTo({1, 2, 3 + 5e-11}));
    EXPECT_FALSE(p.isEqualTo({1, 2, 3 + 5e-10}));
    EXPECT_TRUE(p.isEqualTo({1, 2, 3.01}, OdGeTol(0.1)));
    // The operator uses a tolerance too, so points that compare equal may still differ in their
    // bits.
    EXPECT_TRUE(p == OdGePoint3d(1, 2, 3 + 5e-11));
    EXPECT_TRUE(p != OdGePoint3d(1, 2, 3.5));
}

TEST(Point3d, PointsAndVectorsCombine)
{
    const OdGePoint3d a(1, 2, 3);
    const OdGePoint3d b(4, 6, 3);
    // The difference is (3, 4, 0), of length 5.
    EXPECT_DOUBLE_EQ(a.distanceTo(b), 5.0);
    EXPECT_TRUE(a + (b - a) == b);
    EXPECT_TRUE(b - (b - a) == a);
    EXPECT_TRUE(OdGePoint3d::kOrigin == OdGePoint3d(0, 0, 0));
}

TEST(Vector2d, AnglesRunCounterClockwiseFromX)
{
    EXPECT_NEAR(OdGeVector2d(-1, 0).angle(), kVectorsPi, 1e-12);
    // A plain atan2 would give -pi/2; angles here are never negative, so 2 pi is added.
    EXPECT_NEAR(OdGeVector2d(0, -1).angle(), 3 * kVectorsPi / 2, 1e-12);
    // There is no reference axis in 2D: the turn from Y to X is always the long way round, 3 pi/2.
    EXPECT_NEAR(OdGeVector2d::kYAxis.angleTo(OdGeVector2d::kXAxis), 3 * kVectorsPi / 2, 1e-12);
    EXPECT_NEAR(OdGeVector2d(1, 0).angleTo({-1, 0}), kVectorsPi, 1e-12);
    EXPECT_FALSE(OdGeVector2d().isParallelTo(OdGeVector2d::kXAxis));
    EXPECT_TRUE(OdGeVector2d(2, 1).isParallelTo({-4, -2}));
}

TEST(Point2d, EqualityAndDistance)
{
    const OdGePoint2d p(3, 4);
    EXPECT_DOUBLE_EQ(p.distanceTo(OdGePoint2d::kOrigin), 5.0);
    EXPECT_TRUE(p.isEqualTo({3, 4 + 1e-11}));
    // Off by 1e-9, which is beyond the default tolerance, while 1e-11 above is within it.
    EXPECT_FALSE(p.isEqualTo({3, 4 + 1e-9}));
    EXPECT_TRUE(p - OdGeVector2d(3, 4) == OdGePoint2d::kOrigin);
}

} // namespace
