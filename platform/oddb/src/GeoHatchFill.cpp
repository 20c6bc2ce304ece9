#include "GeoHatchFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace oddbgeo
{

namespace
{
constexpr int kArcSegmentsPerTurn = 64;
// Beyond these a pattern is drawn as nothing rather than freezing the display.
constexpr double kMostLines = 20000.0;
constexpr size_t kMostSegments = 500000;

struct Box
{
    double minX = 1e300;
    double minY = 1e300;
    double maxX = -1e300;
    double maxY = -1e300;
};
} // namespace

void appendBulgeArc(Loop2d& points, const OdGePoint2d& from, const OdGePoint2d& to, double bulge)
{
    const double chord = from.distanceTo(to);
    if (bulge == 0.0 || chord == 0.0 || !std::isfinite(bulge))
    {
        points.push_back(to);
        return;
    }
    // Included angle 4 atan(bulge); the centre lies off the chord's midpoint.
    const double included = 4.0 * std::atan(bulge);
    const double radius = chord / (2.0 * std::sin(std::fabs(included) / 2.0));
    const OdGePoint2d mid((from.x + to.x) / 2.0, (from.y + to.y) / 2.0);
    const double ux = (to.x - from.x) / chord;
    const double uy = (to.y - from.y) / chord;
    // Distance from the chord to the centre, signed towards the chord's left.
    const double sagittaSide = radius * std::cos(included / 2.0) * (bulge > 0.0 ? 1.0 : -1.0);
    const OdGePoint2d center(mid.x - uy * sagittaSide, mid.y + ux * sagittaSide);
    const double start = std::atan2(from.y - center.y, from.x - center.x);
    const int count = std::max(
        2, int(std::ceil(std::fabs(included) / (2.0 * std::numbers::pi) * kArcSegmentsPerTurn)));
    for (int i = 1; i < count; ++i)
    {
        const double t = start + included * i / count;
        points.emplace_back(center.x + radius * std::cos(t), center.y + radius * std::sin(t));
    }
    points.push_back(to);
}

bool clipPatternLines(const std::vector<Loop2d>& loops, const OdHatchPattern& pattern,
                      std::vector<Segment2d>& segments)
{
    Box box;
    for (const Loop2d& loop : loops)
        for (const OdGePoint2d& p : loop)
        {
            box.minX = std::min(box.minX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxX = std::max(box.maxX, p.x);
            box.maxY = std::max(box.maxY, p.y);
        }
    if (box.minX > box.maxX)
        return true;
    const OdGePoint2d corners[4] = {
        {box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
    std::vector<Segment2d> found;
    for (unsigned int f = 0; f < pattern.size(); ++f)
    {
        const OdHatchPatternLine& family = pattern[f];
        const double dx = std::cos(family.m_dLineAngle);
        const double dy = std::sin(family.m_dLineAngle);
        // Lines step by the offset; across the lines that is its normal component.
        const double across = -family.m_patternOffset.x * dy + family.m_patternOffset.y * dx;
        if (!(std::fabs(across) > 1e-12))
            continue;
        double low = 1e300;
        double high = -1e300;
        for (const OdGePoint2d& c : corners)
        {
            const double h =
                (-(c.x - family.m_basePoint.x) * dy + (c.y - family.m_basePoint.y) * dx) / across;
            low = std::min(low, h);
            high = std::max(high, h);
        }
        const double first = std::floor(low);
        const double last = std::ceil(high);
        if (last - first > kMostLines)
            return false;
        double period = 0.0;
        for (unsigned int i = 0; i < family.m_dashes.size(); ++i)
            period += std::fabs(family.m_dashes[i]);
        std::vector<double> crossings;
        for (double k = first; k <= last; ++k)
        {
            const OdGePoint2d origin(family.m_basePoint.x + family.m_patternOffset.x * k,
                                     family.m_basePoint.y + family.m_patternOffset.y * k);
            crossings.clear();
            for (const Loop2d& loop : loops)
                for (size_t i = 0; i < loop.size(); ++i)
                {
                    const OdGePoint2d& a = loop[i];
                    const OdGePoint2d& b = loop[(i + 1) % loop.size()];
                    // Signed distances from the line; a vertex on it counts as above.
                    const double ha = -(a.x - origin.x) * dy + (a.y - origin.y) * dx;
                    const double hb = -(b.x - origin.x) * dy + (b.y - origin.y) * dx;
                    if ((ha >= 0.0) == (hb >= 0.0))
                        continue;
                    const double s = ha / (ha - hb);
                    const double x = a.x + (b.x - a.x) * s - origin.x;
                    const double y = a.y + (b.y - a.y) * s - origin.y;
                    crossings.push_back(x * dx + y * dy);
                }
            std::sort(crossings.begin(), crossings.end());
            const auto at = [&](double t)
            { return OdGePoint2d(origin.x + dx * t, origin.y + dy * t); };
            for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            {
                const double t0 = crossings[i];
                const double t1 = crossings[i + 1];
                if (!(period > 1e-12))
                {
                    found.emplace_back(at(t0), at(t1));
                    continue;
                }
                // Dashes start at the line's origin and repeat every period.
                double position = std::floor(t0 / period) * period;
                while (position < t1)
                {
                    for (unsigned int d = 0; d < family.m_dashes.size() && position < t1; ++d)
                    {
                        const double dash = family.m_dashes[d];
                        const double end = position + std::fabs(dash);
                        if (dash == 0.0 && position >= t0)
                            found.emplace_back(at(position), at(position));
                        else if (dash > 0.0 && end > t0)
                            found.emplace_back(at(std::max(position, t0)), at(std::min(end, t1)));
                        position = end;
                    }
                    if (found.size() > kMostSegments)
                        return false;
                }
            }
            if (found.size() > kMostSegments)
                return false;
        }
    }
    segments.insert(segments.end(), found.begin(), found.end());
    return true;
}

} // namespace oddbgeo
