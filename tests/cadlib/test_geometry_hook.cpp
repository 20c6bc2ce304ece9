// The geometry hook: length of elliptical arcs by the elliptic integral (with bad
// radii answered instead of raised) and the closest point of an arc kept to its ends.

#include "cadlib/TqGeExtensionImpl.h"

#include <OdGe/OdGeEllipArc2d.h>
#include <OdGe/OdGeEllipArc3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{

constexpr double kGeometryHookPi = std::numbers::pi;
// Perimeter of the ellipse with radii 2 and 1.
constexpr double kGeometryHookEllipse21 = 9.688448220547675;

TEST(GeometryHook, ArcLengths)
{
    struct Case
    {
        const char* what;
        double a, b, t0, t1;
        double length;
    };
    const Case cases[] = {
        {"circular arc", 2, 2, 0.5, 2.0, 3.0},
        {"circular arc backwards", 2, 2, 2.0, 0.5, 3.0},
        {"full circle", 3, 3, 0, 2 * kGeometryHookPi, 6 * kGeometryHookPi},
        {"full ellipse", 2, 1, 0, 2 * kGeometryHookPi, kGeometryHookEllipse21},
        {"quarter from the major axis", 2, 1, 0, kGeometryHookPi / 2, kGeometryHookEllipse21 / 4},
        {"half from the minor axis", 2, 1, kGeometryHookPi / 2, 3 * kGeometryHookPi / 2,
         kGeometryHookEllipse21 / 2},
        {"minor radius above the major one", 1, 2, 0, 2 * kGeometryHookPi,
         kGeometryHookEllipse21},
        {"flat ellipse is twice its axis", 1, 0, 0, 2 * kGeometryHookPi, 4.0},
        {"no major radius", 0, 1, 0, 1, 0.0},
        {"negative radius", -2, 1, 0, 1, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CTqGeExtensionImpl::ArcLength(c.a, c.b, c.t0, c.t1), c.length, 1e-9)
            << c.what;
}

TEST(GeometryHook, SwappedRadiiKeepTheArcWhereItIs)
{
    // x = cos t, y = 2 sin t from 0 to π/2 is the same curve as the quarter of the
    // turned ellipse, whatever the radii are called.
    EXPECT_NEAR(CTqGeExtensionImpl::ArcLength(1, 2, 0, kGeometryHookPi / 2),
                CTqGeExtensionImpl::ArcLength(2, 1, 0, kGeometryHookPi / 2), 1e-12);
    EXPECT_NEAR(CTqGeExtensionImpl::ArcLength(1, 2, 0, 0.3),
                CTqGeExtensionImpl::ArcLength(2, 1, kGeometryHookPi / 2 - 0.3, kGeometryHookPi / 2),
                1e-12);
}

TEST(GeometryHook, TheLibraryAsksTheRegisteredHook)
{
    CTqGeExtensionImpl hook;
    SetTqGeExtension(&hook);
    const OdGeEllipArc3d ellipse(OdGePoint3d(5, 5, 0), OdGeVector3d(1, 0, 0),
                                 OdGeVector3d(0, 1, 0), 2, 1);
    EXPECT_NEAR(ellipse.length(), kGeometryHookEllipse21, 1e-9);
    SetTqGeExtension(nullptr);
}

TEST(GeometryHook, ClosestPointsStayOnTheArc)
{
    const CTqGeExtensionImpl hook;
    // The upper half of the ellipse with radii 2 and 1 around (1, 1).
    const OdGeEllipArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                             2, 1, 0, kGeometryHookPi);
    struct Case
    {
        OdGePoint3d point;
        OdGePoint3d closest;
    };
    const Case cases[] = {{{1, 5, 0}, {1, 2, 0}},
                          {{6, 1, 0}, {3, 1, 0}},
                          {{4, -3, 0}, {3, 1, 0}},
                          {{0, -3, 7}, {-1, 1, 0}}};
    for (const Case& c : cases)
    {
        OdGePoint3d closest;
        ASSERT_TRUE(hook.getClosestPointTo(arc, c.point, closest, OdGeContext::gTol));
        EXPECT_NEAR(closest.distanceTo(c.closest), 0.0, 1e-9)
            << closest.x << "," << closest.y << "," << closest.z;
    }

    const OdGeEllipArc2d flat(OdGePoint2d(0, 0), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 3, 3);
    OdGePoint2d closest2;
    ASSERT_TRUE(hook.getClosestPointTo(flat, OdGePoint2d(10, 0), closest2, OdGeContext::gTol));
    EXPECT_NEAR(closest2.x, 3.0, 1e-9);
    EXPECT_NEAR(closest2.y, 0.0, 1e-9);
}

} // namespace
