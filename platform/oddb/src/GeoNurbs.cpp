#include "GeoNurbs.h"

#include <algorithm>
#include <cmath>

namespace oddbgeo
{

namespace
{
struct Homogeneous
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

Homogeneous mix(const Homogeneous& a, const Homogeneous& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

// The knot span k with knots[k] <= u < knots[k + 1] inside degree .. count - 1; the
// end of the range belongs to the last span with length.
size_t spanOf(const NurbsData& curve, double u)
{
    const size_t p = size_t(curve.degree);
    size_t k = curve.controls.size() - 1;
    while (k > p && curve.knots[k] >= curve.knots[k + 1])
        --k;
    if (u >= curve.knots[k])
        return k;
    for (size_t i = p; i < curve.controls.size() - 1; ++i)
        if (u < curve.knots[i + 1])
            return i;
    return k;
}

OdGePoint3d catmullRom(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                       const OdGePoint3d& p3, double s)
{
    // Centripetal parameters: square roots of the chord lengths.
    const auto step = [](const OdGePoint3d& a, const OdGePoint3d& b)
    { return std::max(std::sqrt(a.distanceTo(b)), 1e-12); };
    const double t0 = 0.0;
    const double t1 = t0 + step(p0, p1);
    const double t2 = t1 + step(p1, p2);
    const double t3 = t2 + step(p2, p3);
    const double t = t1 + (t2 - t1) * s;
    const auto lerp = [](const OdGePoint3d& a, const OdGePoint3d& b, double ta, double tb,
                         double u)
    { return a + (b - a) * ((u - ta) / (tb - ta)); };
    const OdGePoint3d a1 = lerp(p0, p1, t0, t1, t);
    const OdGePoint3d a2 = lerp(p1, p2, t1, t2, t);
    const OdGePoint3d a3 = lerp(p2, p3, t2, t3, t);
    const OdGePoint3d b1 = lerp(a1, a2, t0, t2, t);
    const OdGePoint3d b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}
} // namespace

bool NurbsData::isValid() const
{
    if (degree < 1 || controls.size() < size_t(degree) + 1 ||
        knots.size() != controls.size() + size_t(degree) + 1)
        return false;
    if (!weights.empty() && weights.size() != controls.size())
        return false;
    for (double w : weights)
        if (!(w > 0.0))
            return false;
    for (size_t i = 1; i < knots.size(); ++i)
        if (!(knots[i] >= knots[i - 1]))
            return false;
    return endParam() > startParam();
}

OdGePoint3d nurbsPoint(const NurbsData& curve, double u)
{
    u = std::clamp(u, curve.startParam(), curve.endParam());
    const size_t p = size_t(curve.degree);
    const size_t k = spanOf(curve, u);
    std::vector<Homogeneous> d(p + 1);
    for (size_t j = 0; j <= p; ++j)
    {
        const OdGePoint3d& c = curve.controls[k - p + j];
        const double w = curve.weights.empty() ? 1.0 : curve.weights[k - p + j];
        d[j] = {c.x * w, c.y * w, c.z * w, w};
    }
    for (size_t r = 1; r <= p; ++r)
        for (size_t j = p; j >= r; --j)
        {
            const double left = curve.knots[j + k - p];
            const double right = curve.knots[j + 1 + k - r];
            const double alpha = right > left ? (u - left) / (right - left) : 0.0;
            d[j] = mix(d[j - 1], d[j], alpha);
        }
    const Homogeneous& h = d[p];
    return OdGePoint3d(h.x / h.w, h.y / h.w, h.z / h.w);
}

std::vector<OdGePoint3d> nurbsPoints(const NurbsData& curve, int samplesPerSpan)
{
    std::vector<OdGePoint3d> points;
    if (!curve.isValid())
        return points;
    const int steps = std::max(samplesPerSpan, 1);
    points.push_back(nurbsPoint(curve, curve.startParam()));
    for (size_t k = size_t(curve.degree); k < curve.controls.size(); ++k)
    {
        const double a = curve.knots[k];
        const double b = curve.knots[k + 1];
        if (!(b > a))
            continue;
        for (int i = 1; i <= steps; ++i)
            points.push_back(nurbsPoint(curve, a + (b - a) * i / steps));
    }
    return points;
}

std::vector<OdGePoint3d> fitPointCurve(const std::vector<OdGePoint3d>& fits, bool closed,
                                       int samplesPerSpan)
{
    const size_t n = fits.size();
    if (n < 2)
        return fits;
    const int steps = std::max(samplesPerSpan, 1);
    // Neighbour i of the chain, with mirrored ends for an open one.
    const auto at = [&](long i) -> OdGePoint3d
    {
        const long count = long(n);
        if (closed)
            return fits[size_t(((i % count) + count) % count)];
        if (i < 0)
            return fits[0] + (fits[0] - fits[1]);
        if (i >= count)
            return fits[n - 1] + (fits[n - 1] - fits[n - 2]);
        return fits[size_t(i)];
    };
    const long spans = closed ? long(n) : long(n) - 1;
    std::vector<OdGePoint3d> points{fits[0]};
    for (long i = 0; i < spans; ++i)
        for (int s = 1; s <= steps; ++s)
            points.push_back(s == steps ? at(i + 1)
                                        : catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                                     double(s) / steps));
    return points;
}

} // namespace oddbgeo
