#include <Tq/TqCurvesHelper.h>

#include <OdGe/OdGeEllipArc2d.h>
#include <OdGe/OdGeEllipArc3d.h>

#include <cmath>
#include <numbers>

namespace
{
// Parameter of the ellipse (radii a, b, centred at the origin, axes along x and y)
// closest to (x, y) within [from, to]: a fine scan finds the valley of the nearest
// point, a golden-section search then narrows it down.
double curvesHelperClosestParam(double a, double b, double x, double y, double from, double to)
{
    const auto distance = [&](double t)
    {
        const double dx = a * std::cos(t) - x;
        const double dy = b * std::sin(t) - y;
        return dx * dx + dy * dy;
    };
    constexpr int kSamples = 720;
    const double step = (to - from) / kSamples;
    double best = from;
    double bestDistance = distance(from);
    for (int i = 1; i <= kSamples; ++i)
    {
        const double t = from + step * i;
        if (const double d = distance(t); d < bestDistance)
        {
            best = t;
            bestDistance = d;
        }
    }
    double low = std::max(from, best - step);
    double high = std::min(to, best + step);
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int i = 0; i < 100 && high - low > 1e-15; ++i)
    {
        const double m1 = high - ratio * (high - low);
        const double m2 = low + ratio * (high - low);
        if (distance(m1) < distance(m2))
            high = m2;
        else
            low = m1;
    }
    const double t = (low + high) / 2.0;
    return distance(t) < bestDistance ? t : best;
}

struct CurvesHelperRange
{
    double from;
    double to;
};

CurvesHelperRange curvesHelperRange(double start, double end, int extend)
{
    if (extend == TqIntersect::ExtendBoth)
        return {0.0, 2.0 * std::numbers::pi};
    return {start, end};
}

int curvesHelperEnd(double t, const CurvesHelperRange& range, const OdGeTol& tol)
{
    if (std::abs(t - range.from) <= tol.equalPoint())
        return -1;
    if (std::abs(t - range.to) <= tol.equalPoint())
        return 1;
    return 0;
}

bool curvesHelperDegenerate(double a, double b)
{
    return !(a > 0.0) || !(b > 0.0) || !std::isfinite(a) || !std::isfinite(b);
}

// The same search serves the elliptical arc in space and in the plane.
template <class Arc, class Point>
bool curvesHelperClosestPoint(const Arc& arc, int extend, const Point& point, Point& closest,
                              const OdGeTol& tol, int* pEnd)
{
    if (curvesHelperDegenerate(arc.majorRadius(), arc.minorRadius()))
        return false;
    const auto offset = point - arc.center();
    const CurvesHelperRange range = curvesHelperRange(arc.startAng(), arc.endAng(), extend);
    const double t = curvesHelperClosestParam(arc.majorRadius(), arc.minorRadius(),
                                              offset.dotProduct(arc.majorAxis()),
                                              offset.dotProduct(arc.minorAxis()), range.from,
                                              range.to);
    closest = arc.evalPoint(t);
    if (pEnd != nullptr)
        *pEnd = extend == TqIntersect::ExtendBoth ? 0 : curvesHelperEnd(t, range, tol);
    return true;
}
} // namespace

bool TqCurvesHelper::GetClosestPointTo(const OdGeEllipArc3d& arc, int extend,
                                       const OdGePoint3d& point, OdGePoint3d& closest,
                                       const OdGeTol& tol, int* pEnd)
{
    return curvesHelperClosestPoint(arc, extend, point, closest, tol, pEnd);
}

bool TqCurvesHelper::GetClosestPointTo(const OdGeEllipArc2d& arc, int extend,
                                       const OdGePoint2d& point, OdGePoint2d& closest,
                                       const OdGeTol& tol, int* pEnd)
{
    return curvesHelperClosestPoint(arc, extend, point, closest, tol, pEnd);
}
