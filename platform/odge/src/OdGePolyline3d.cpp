/*
 * Treats a list of points as a chain of straight segments, with one unit of parameter per segment
 * whatever its length. An empty list has length 0 but makes the point queries throw.
 */
#include <OdGe/OdGePolyline3d.h>

#include <OdGe/OdGeLineSeg3d.h>

#include <OdRoot/OdError.h>

#include <algorithm>
#include <cmath>
#include <utility>

OdGePolyline3d::OdGePolyline3d(std::vector<OdGePoint3d> points) : m_points(std::move(points)) {}

OdGePolyline3d& OdGePolyline3d::setFitPoints(std::vector<OdGePoint3d> points)
{
    m_points = std::move(points);
    return *this;
}

double OdGePolyline3d::length() const
{
    double total = 0.0;
    for (size_t i = 1; i < m_points.size(); ++i)
        total += m_points[i - 1].distanceTo(m_points[i]);
    return total;
}

OdGePoint3d OdGePolyline3d::evalPoint(double param) const
{
    if (m_points.empty())
        throw OdError(eInvalidInput);
    const double last = static_cast<double>(m_points.size() - 1);
    // Parameters outside the range give an end point. With three points, 1.25 selects i = 1 and a
    // quarter of the second segment, while 2.0 selects the last point, which starts no segment.
    param = std::clamp(param, 0.0, last);
    const size_t i = std::min(static_cast<size_t>(std::floor(param)), m_points.size() - 1);
    if (i + 1 >= m_points.size())
        return m_points[i];
    return m_points[i] + (m_points[i + 1] - m_points[i]) * (param - static_cast<double>(i));
}

OdGePoint3d OdGePolyline3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    if (m_points.empty())
        throw OdError(eInvalidInput);
    // Starting from the first point also covers a one-point list. The strict comparison below
    // keeps the earlier segment on a tie.
    OdGePoint3d best = m_points.front();
    double bestDist = best.distanceTo(point);
    for (size_t i = 1; i < m_points.size(); ++i)
    {
        const OdGePoint3d q =
            OdGeLineSeg3d(m_points[i - 1], m_points[i]).closestPointTo(point, tol);
        const double d = q.distanceTo(point);
        if (d < bestDist)
        {
            best = q;
            bestDist = d;
        }
    }
    return best;
}
