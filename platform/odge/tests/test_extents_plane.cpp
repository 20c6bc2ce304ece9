// Boxes (empty, valid, growing, transformed), planes and the geometry hook.

#include <OdGe/OdGe.h>

#include <OdRoot/OdError.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <numbers>

namespace
{

// Checks how boxes grow, merge, turn and sweep, with an empty box marked by a minimum above its
// maximum. That inverted state must survive every operation that adds no real extent, and must
// leave no trace once a point or a valid box comes in. The plane tests separate axes derived from
// a normal, which are unit vectors, from axes passed in, which keep their lengths. The last test
// changes a hook held outside the test and has to clear it again.
TEST(Extents3d, EmptyBoxIsInvalidWithTheHugeCorners)
{
    const OdGeExtents3d box;
    EXPECT_FALSE(box.isValidExtents());
    EXPECT_EQ(box.minPoint().x, 1e20);
    EXPECT_EQ(box.minPoint().z, 1e20);
    EXPECT_EQ(box.maxPoint().y, -1e20);
    // A single point is a valid box, since equal corners are allowed.
    EXPECT_TRUE(OdGeExtents3d({1, 1, 1}, {1, 1, 1}).isValidExtents());
    // Only z is inverted (1 above 0), and one such axis makes the whole box invalid.
    EXPECT_FALSE(OdGeExtents3d({0, 0, 1}, {5, 5, 0}).isValidExtents());
}

TEST(Extents3d, AddPointStartsFromThePointWhenInvalid)
{
    OdGeExtents3d box;
    box.addPoint({1, 2, 3});
    EXPECT_TRUE(box.minPoint() == OdGePoint3d(1, 2, 3));
    EXPECT_TRUE(box.maxPoint() == OdGePoint3d(1, 2, 3));
    box.addPoint({-1, 5, 3});
    EXPECT_TRUE(box.minPoint() == OdGePoint3d(-1, 2, 3));
    EXPECT_TRUE(box.maxPoint() == OdGePoint3d(1, 5, 3));

    // Invalid on one axis only: the old corners must not survive.
    OdGeExtents3d skew({10, 0, 0}, {0, 10, 10});
    // Growing the old corners axis by axis would give (5, 0, 0) to (5, 10, 10) instead of the
    // single point.
    skew.addPoint({5, 5, 5});
    EXPECT_TRUE(skew.minPoint() == OdGePoint3d(5, 5, 5));
    EXPECT_TRUE(skew.maxPoint() == OdGePoint3d(5, 5, 5));
}

TEST(Extents3d, AddExtIgnoresInvalidBoxes)
{
    OdGeExtents3d box({0, 0, 0}, {1, 1, 1});
    box.addExt(OdGeExtents3d());
    EXPECT_TRUE(box.minPoint() == OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(box.maxPoint() == OdGePoint3d(1, 1, 1));

    // Flat in y but still valid, so it counts; each axis grows separately, x down to -1 and z up
    // to 4.
    box.addExt(OdGeExtents3d({-1, 0.5, 0}, {0.5, 0.5, 4}));
    EXPECT_TRUE(box.minPoint() == OdGePoint3d(-1, 0, 0));
    EXPECT_TRUE(box.maxPoint() == OdGePoint3d(1, 1, 4));

    OdGeExtents3d empty;
    empty.addExt(box);
    EXPECT_TRUE(empty.minPoint() == box.minPoint());
    EXPECT_TRUE(empty.maxPoint() == box.maxPoint());
}

TEST(Extents3d, TransformByBoundsAllCorners)
{
    OdGeExtents3d box({0, 0, 0}, {2, 2, 1});
    OdGeMatrix3d turn;
    turn.setToRotation(std::numbers::pi / 4, OdGeVector3d::kZAxis);
    box.transformBy(turn);
    const double r = 2.0 * std::numbers::sqrt2;
    // At 45 degrees (2, 0) goes to (r/2, r/2), (0, 2) to (-r/2, r/2) and (2, 2) to (0, r). Turning
    // just the minimum and maximum corners would lose the whole width in x.
    EXPECT_TRUE(box.minPoint().isEqualTo({-r / 2, 0, 0}, OdGeTol(1e-12)));
    EXPECT_TRUE(box.maxPoint().isEqualTo({r / 2, r, 1}, OdGeTol(1e-12)));

    OdGeExtents3d empty;
    empty.transformBy(turn);
    EXPECT_FALSE(empty.isValidExtents());
    // The marker corners must not be rotated as if they were points.
    EXPECT_EQ(empty.minPoint().x, 1e20);
}

TEST(Extents3d, ExpandBySweepsTheBox)
{
    OdGeExtents3d box({0, 0, 0}, {1, 1, 1});
    // The result covers the box both before and after the move: x reaches 1 + 2 = 3 and y goes
    // down to 0 - 3 = -3, while the far sides stay.
    box.expandBy({2, -3, 0});
    EXPECT_TRUE(box.minPoint() == OdGePoint3d(0, -3, 0));
    EXPECT_TRUE(box.maxPoint() == OdGePoint3d(3, 1, 1));

    OdGeExtents3d empty;
    empty.expandBy({1, 1, 1});
    EXPECT_FALSE(empty.isValidExtents());
}

TEST(Extents2d, SameRulesAsThreeD)
{
    OdGeExtents2d box;
    EXPECT_FALSE(box.isValidExtents());
    EXPECT_EQ(box.minPoint().y, 1e20);
    box.addPoint({3, 4});
    EXPECT_TRUE(box.isValidExtents());
    box.addExt(OdGeExtents2d({-1, 0}, {0, 9}));
    box.addExt(OdGeExtents2d());
    EXPECT_TRUE(box.minPoint() == OdGePoint2d(-1, 0));
    EXPECT_TRUE(box.maxPoint() == OdGePoint2d(3, 9));
    box.expandBy({1, 0});
    EXPECT_TRUE(box.maxPoint() == OdGePoint2d(4, 9));
}

TEST(Plane, AxesFromANormalFollowTheArbitraryAxisRule)
{
    const OdGePlane plane({1, 2, 3}, {0, 0, -5});
    OdGePoint3d origin;
    OdGeVector3d x, y;
    plane.getCoordSystem(origin, x, y);
    EXPECT_TRUE(origin == OdGePoint3d(1, 2, 3));
    // The unit normal is (0, 0, -1), so X is world Y cross N = (-1, 0, 0), and Y is N cross X =
    // (0, 1, 0).
    EXPECT_TRUE(x == OdGeVector3d(-1, 0, 0));
    EXPECT_TRUE(y == OdGeVector3d(0, 1, 0));
    EXPECT_TRUE(plane.normal() == OdGeVector3d(0, 0, -1));
    EXPECT_TRUE(plane.pointOnPlane() == OdGePoint3d(1, 2, 3));
}

TEST(Plane, AxesGivenAreKept)
{
    const OdGePlane plane(OdGePoint3d::kOrigin, {0, 2, 0}, {0, 0, 3});
    OdGePoint3d origin;
    OdGeVector3d x, y;
    plane.getCoordSystem(origin, x, y);
    EXPECT_TRUE(x == OdGeVector3d(0, 2, 0));
    EXPECT_TRUE(y == OdGeVector3d(0, 0, 3));
    // The cross product of the axes is (6, 0, 0); only the normal is brought to unit length.
    EXPECT_TRUE(plane.normal() == OdGeVector3d::kXAxis);

    const OdGePlane world;
    EXPECT_TRUE(world.normal() == OdGeVector3d::kZAxis);
    // Parallel axes span no plane, just as a zero normal defines none.
    EXPECT_THROW(OdGePlane(OdGePoint3d::kOrigin, {1, 0, 0}, {-2, 0, 0}), OdError);
    EXPECT_THROW(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d()), OdError);
}

TEST(GeExtension, RegisteredHookIsReturnedUntilReset)
{
    EXPECT_EQ(GetTqGeExtension(), nullptr);
    CTqGeExtension hook;
    SetTqGeExtension(&hook);
    EXPECT_EQ(GetTqGeExtension(), &hook);
    // The hook is a local object registered by address, so it must be unregistered before the test
    // returns.
    standin::resetAll();
    EXPECT_EQ(GetTqGeExtension(), nullptr);
}

} // namespace
