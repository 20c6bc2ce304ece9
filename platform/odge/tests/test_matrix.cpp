// Matrices: the arbitrary-axis plane matrices of object coordinate systems,
// inverse round trips, multiplication order and the orthogonality test.

#include <OdGe/OdGe.h>

#include <OdRoot/OdError.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// Checks matrices that act on column vectors, with the origin in the last column, so the rightmost
// factor of a product applies first. One table of normals drives both the axis test and the round
// trip between plane and world. A tolerance of 0.0 is used where two routes must yield equal
// entries, such as a setter against a static function; a small one is used where rounding is
// expected. Singular matrices and zero vectors must be refused without changing the caller's
// matrix.
constexpr double kMatrixPi = std::numbers::pi;

// Compares all 16 entries and reports each mismatch with its row and column instead of stopping at
// the first.
void expectNear(const OdGeMatrix3d& a, const OdGeMatrix3d& b, double tol, const char* what)
{
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), tol) << what << " at " << r << "," << c;
}

void expectNear(const OdGeVector3d& a, const OdGeVector3d& b, const char* what)
{
    EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-12)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

struct PlaneCase
{
    // Used just as message text, so spaces are fine here.
    const char* name;
    OdGeVector3d normal;
    // Need not have unit length, because the test normalizes it. The "near z" row relies on this:
    // it swaps the cross product and negates it to get world Y cross N, which is slightly shorter
    // than 1.
    OdGeVector3d expectedX;
};

// X axes as the arbitrary-axis rule gives them: Wy x N when |Nx| and |Ny| are both
// below 1/64, else Wz x N.
const PlaneCase kPlaneCases[] = {
    {"world z", {0, 0, 1}, {1, 0, 0}},
    {"negative z", {0, 0, -1}, {-1, 0, 0}},
    {"not unit", {0, 0, 7}, {1, 0, 0}},
    {"near z uses world y",
     {0.01, 0.01, 1},
     OdGeVector3d(0.01, 0.01, 1).normal().crossProduct(OdGeVector3d::kYAxis) * -1.0},
    {"x just past the limit uses world z", {0.02, 0, 1}, {0, 1, 0}},
    {"world x", {1, 0, 0}, {0, 1, 0}},
    {"world y", {0, 1, 0}, {-1, 0, 0}},
    {"slanted", {1, 1, 1}, OdGeVector3d(-1, 1, 0).normal()},
};

TEST(PlaneMatrices, FollowTheArbitraryAxisRule)
{
    for (const PlaneCase& c : kPlaneCases)
    {
        // The table holds normals of other lengths, such as 7, and the matrix must come out the
        // same as for the unit normal.
        const OdGeVector3d n = c.normal.normal();
        OdGePoint3d origin;
        OdGeVector3d x, y, z;
        OdGeMatrix3d::planeToWorld(c.normal).getCoordSystem(origin, x, y, z);
        // For (0.02, 0, 1) the unit x is about 0.01999, above 1/64 = 0.015625, so X is world Z
        // cross N, along (0, 1, 0). With 0.01 in x and y the other branch applies.
        expectNear(x, c.expectedX.normal(), c.name);
        // Y has to complete a right-handed set with Z along the normal.
        expectNear(y, n.crossProduct(x), c.name);
        expectNear(z, n, c.name);
        EXPECT_TRUE(origin == OdGePoint3d::kOrigin) << c.name;
    }
}

TEST(PlaneMatrices, WorldToPlaneUndoesPlaneToWorld)
{
    for (const PlaneCase& c : kPlaneCases)
    {
        const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(c.normal);
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(c.normal);
        expectNear(toPlane * toWorld, OdGeMatrix3d::kIdentity, 1e-12, c.name);
        // In plane coordinates the normal itself is the Z axis.
        expectNear(toPlane * c.normal.normal(), OdGeVector3d::kZAxis, c.name);

        OdGeMatrix3d viaSetter;
        viaSetter.setToWorldToPlane(c.normal);
        expectNear(viaSetter, toPlane, 0.0, c.name);
        EXPECT_TRUE(toWorld.isUniScaledOrtho()) << c.name;
    }
}

TEST(PlaneMatrices, ZeroNormalIsRefused)
{
    OdGeMatrix3d m;
    EXPECT_THROW(m.setToPlaneToWorld(OdGeVector3d()), OdError);
    // A length of 1e-12 already counts as zero, so the refusal is not limited to exact zeros.
    EXPECT_THROW(OdGeMatrix3d::worldToPlane(OdGeVector3d(0, 0, 1e-12)), OdError);
}

// Returns by value, so the result does not depend on the local matrix.
OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center)
{
    OdGeMatrix3d m;
    return m.setToRotation(angle, axis, center);
}

TEST(Matrix3d, InverseRoundTrips)
{
    OdGeMatrix3d translation, scaling, uniform, coords;
    translation.setToTranslation({10, -20, 30});
    // The determinant is 2 * 0.5 * 1e-4 = 1e-4: small, but not singular, so inversion must still
    // succeed.
    scaling.setToScaling(OdGeScale3d(2, 0.5, 1e-4), {3, 4, 5});
    uniform.setToScaling(1000.0, {1, 1, 1});
    // Z has length 2, so the transpose of the axes would not do as the inverse.
    coords.setCoordSystem({5, 6, 7}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2});
    const OdGeMatrix3d cases[] = {
        OdGeMatrix3d::kIdentity,
        translation,
        scaling,
        uniform,
        coords,
        rotation(0.7, {1, 2, 3}, {-4, 5, 6}),
        rotation(kMatrixPi, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin) * scaling * translation,
        OdGeMatrix3d::planeToWorld({0.3, -0.2, 0.9}) * coords,
    };
    for (const OdGeMatrix3d& m : cases)
    {
        const OdGeMatrix3d inv = m.inverse();
        expectNear(m * inv, OdGeMatrix3d::kIdentity, 1e-9, "m * inverse");
        expectNear(inv * m, OdGeMatrix3d::kIdentity, 1e-9, "inverse * m");

        OdGeMatrix3d inverted = m;
        inverted.invert();
        // Inverting in place must give exactly the entries that inverse() returns.
        expectNear(inverted, inv, 0.0, "invert");

        OdGePoint3d p(1.5, -2.5, 3.5);
        // Each call changes p in place, so it goes out through m and back through the inverse.
        p.transformBy(m).transformBy(inv);
        EXPECT_TRUE(p.isEqualTo({1.5, -2.5, 3.5}, OdGeTol(1e-9)));
    }
}

TEST(Matrix3d, SingularMatrixHasNoInverse)
{
    OdGeMatrix3d flat;
    flat.setToScaling(OdGeScale3d(1, 1, 0));
    EXPECT_THROW(flat.inverse(), OdError);

    OdGeMatrix3d untouched;
    untouched.setToTranslation({1, 2, 3});
    const OdGeMatrix3d before = untouched;
    // This overload reports a singular matrix by its return value instead of throwing, and must
    // not write to the result.
    EXPECT_FALSE(flat.inverse(untouched, 1e-12));
    expectNear(untouched, before, 0.0, "result left alone");

    OdGeMatrix3d copy = flat;
    // The exception must come before any entry is overwritten, as the next check shows.
    EXPECT_THROW(copy.invert(), OdError);
    expectNear(copy, flat, 0.0, "invert leaves a singular matrix alone");
}

TEST(Matrix3d, RotationKeepsTheCenterFixed)
{
    const OdGeMatrix3d m = rotation(kMatrixPi / 2, OdGeVector3d::kZAxis, {1, 1, 0});
    // Relative to the center the point is (0, -1); a quarter turn makes that (1, 0), and adding
    // the center gives (2, 1).
    EXPECT_TRUE((m * OdGePoint3d(1, 0, 0)).isEqualTo({2, 1, 0}));
    // Lies on the rotation axis, so its height of 5 does not matter.
    EXPECT_TRUE((m * OdGePoint3d(1, 1, 5)).isEqualTo({1, 1, 5}));
    // Vectors turn but do not move.
    expectNear(m * OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, "vector");
    EXPECT_THROW(rotation(1.0, OdGeVector3d(), OdGePoint3d::kOrigin), OdError);
}

TEST(Matrix3d, PreAndPostMultiplyOrder)
{
    OdGeMatrix3d move;
    move.setToTranslation({1, 0, 0});
    const OdGeMatrix3d turn = rotation(kMatrixPi / 2, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);

    OdGeMatrix3d moveThenTurn = move;
    // Yields turn * move: the origin first goes to (1, 0, 0) and is then turned to (0, 1, 0).
    moveThenTurn.preMultBy(turn);
    EXPECT_TRUE((moveThenTurn * OdGePoint3d::kOrigin).isEqualTo({0, 1, 0}));

    OdGeMatrix3d turnThenMove = move;
    // Yields move * turn: the origin stays put under the turn and is then moved, while (1, 0, 0)
    // turns to (0, 1, 0) and ends at (1, 1, 0).
    turnThenMove.postMultBy(turn);
    EXPECT_TRUE((turnThenMove * OdGePoint3d::kOrigin).isEqualTo({1, 0, 0}));
    EXPECT_TRUE((turnThenMove * OdGePoint3d(1, 0, 0)).isEqualTo({1, 1, 0}));

    OdGeMatrix3d product = move;
    product *= turn;
    expectNear(product, turnThenMove, 0.0, "*= is postMultBy");
}

TEST(Matrix3d, CoordSystemRoundTrip)
{
    OdGeMatrix3d m;
    m.setCoordSystem({1, 2, 3}, {0, 2, 0}, {-2, 0, 0}, {0, 0, 2});
    OdGePoint3d o;
    OdGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    EXPECT_TRUE(o == OdGePoint3d(1, 2, 3));
    // The axes come back with their length of 2, not normalized.
    EXPECT_TRUE(x == OdGeVector3d(0, 2, 0));
    EXPECT_TRUE(y == OdGeVector3d(-2, 0, 0));
    EXPECT_TRUE(z == OdGeVector3d(0, 0, 2));
    // Indices are row, then column: the origin fills column 3, and entry[1][0] is the y part of
    // the X axis.
    EXPECT_EQ(m(0, 3), 1.0);
    EXPECT_EQ(m.entry[1][0], 2.0);
}

TEST(Matrix3d, UniScaledOrtho)
{
    OdGeMatrix3d uniform, stretched, sheared, projective, collapsed;
    // The added rotation and the offset from the center must not affect the answer.
    uniform.setToScaling(3.0, {1, 2, 3}).preMultBy(rotation(0.4, {1, 1, 0}, {0, 0, 0}));
    stretched.setToScaling(OdGeScale3d(1, 2, 1));
    sheared(0, 1) = 0.5;
    // Row 3 is 0 0 0 1 in an affine matrix; any other value there rules the matrix out.
    projective(3, 2) = 0.1;
    // All axes have equal length, but that length is zero, which is refused.
    collapsed.setToScaling(0.0);
    EXPECT_TRUE(OdGeMatrix3d::kIdentity.isUniScaledOrtho());
    EXPECT_TRUE(uniform.isUniScaledOrtho());
    EXPECT_FALSE(stretched.isUniScaledOrtho());
    EXPECT_FALSE(sheared.isUniScaledOrtho());
    EXPECT_FALSE(projective.isUniScaledOrtho());
    EXPECT_FALSE(collapsed.isUniScaledOrtho());
}

TEST(Matrix3d, ScalingAboutACenter)
{
    OdGeMatrix3d m;
    m.setToScaling(2.0, {1, 1, 1});
    EXPECT_TRUE((m * OdGePoint3d(1, 1, 1)).isEqualTo({1, 1, 1}));
    // The offset from the center, (1, 0, -1), doubles to (2, 0, -2), which gives (3, 1, -1).
    EXPECT_TRUE((m * OdGePoint3d(2, 1, 0)).isEqualTo({3, 1, -1}));
}

} // namespace
