#include "cadlib/TqGeExtensionImpl.h"

#include <Tq/TqCurvesHelper.h>

#include <OdGe/OdGeEllipArc2d.h>
#include <OdGe/OdGeEllipArc3d.h>

#include <cmath>
#include <algorithm>
#include <exception>
#include <utility>

namespace
{
constexpr double kGeExtensionHalfPi = 1.5707963267948966;

// Arc length by Simpson's rule on the speed a·√(1 − k²cos²t); the answer when the
// elliptic integral cannot be taken.
double geExtensionNumericLength(double a, double k, double t0, double t1)
{
    const auto speed = [&](double t)
    {
        const double c = std::cos(t);
        return a * std::sqrt(std::max(0.0, 1.0 - k * k * c * c));
    };
    constexpr int kIntervals = 4096;
    const double h = (t1 - t0) / kIntervals;
    double sum = speed(t0) + speed(t1);
    for (int i = 1; i < kIntervals; ++i)
        sum += speed(t0 + h * i) * (i % 2 == 1 ? 4.0 : 2.0);
    return std::abs(sum * h / 3.0);
}
} // namespace

double CTqGeExtensionImpl::ArcLength(double a, double b, double t0, double t1)
{
    if (!(a > 0.0) || !(b >= 0.0))
        return 0.0;
    // A minor radius above the major one (bad data) is the same ellipse turned by a
    // quarter: swap the radii and move the parameters with it.
    if (b > a)
    {
        std::swap(a, b);
        t0 -= kGeExtensionHalfPi;
        t1 -= kGeExtensionHalfPi;
    }
    const double k = std::sqrt(1.0 - (b * b) / (a * a));
    try
    {
        const double e1 = std::ellint_2(k, kGeExtensionHalfPi - t1);
        const double e0 = std::ellint_2(k, kGeExtensionHalfPi - t0);
        const double length = a * std::abs(e1 - e0);
        if (std::isfinite(length))
            return length;
    }
    catch (const std::exception&)
    {
    }
    return geExtensionNumericLength(a, k, t0, t1);
}

double CTqGeExtensionImpl::ellipsePerimeter(const OdGeEllipArc3d& arc)
{
    return ArcLength(arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng());
}

bool CTqGeExtensionImpl::getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point,
                                           OdGePoint3d& closest, const OdGeTol& tol) const
{
    return TqCurvesHelper::GetClosestPointTo(arc, TqIntersect::ExtendPoint, point, closest, tol,
                                             nullptr);
}

bool CTqGeExtensionImpl::getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point,
                                           OdGePoint2d& closest, const OdGeTol& tol) const
{
    return TqCurvesHelper::GetClosestPointTo(arc, TqIntersect::ExtendPoint, point, closest, tol,
                                             nullptr);
}
