/*
 * Keeps a 2D box that starts empty and grows by points, boxes or a shift. Empty means min above
 * max, which isValidExtents detects.
 */
#include <OdGe/OdGeExtents2d.h>

#include <algorithm>

namespace
{
constexpr double kGeExtents2dEmpty = 1e20;
}

OdGeExtents2d::OdGeExtents2d() : m_min(kGeExtents2dEmpty, kGeExtents2dEmpty), m_max(-kGeExtents2dEmpty, -kGeExtents2dEmpty) {}

OdGeExtents2d::OdGeExtents2d(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
    : m_min(minPoint), m_max(maxPoint)
{
}

OdGeExtents2d& OdGeExtents2d::set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
    m_min = minPoint;
    m_max = maxPoint;
    return *this;
}

bool OdGeExtents2d::isValidExtents() const
{
    return m_max.x >= m_min.x && m_max.y >= m_min.y;
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& p)
{
    // The first point replaces the inverted limits, so the box becomes just that point.
    if (!isValidExtents())
        return set(p, p);
    for (unsigned i = 0; i < 2; ++i)
    {
        m_min[i] = std::min(m_min[i], p[i]);
        m_max[i] = std::max(m_max[i], p[i]);
    }
    return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& ext)
{
    // Adding an empty box's corners would bring its 1e20 markers in as real points.
    if (ext.isValidExtents())
    {
        addPoint(ext.m_min);
        addPoint(ext.m_max);
    }
    return *this;
}

void OdGeExtents2d::expandBy(const OdGeVector2d& v)
{
    if (!isValidExtents())
        return;
    // Both corners are computed before addPoint moves the limits. A box 0 .. 2 shifted by 3 grows
    // to 0 .. 5.
    const OdGePoint2d low = m_min + v;
    const OdGePoint2d high = m_max + v;
    addPoint(low);
    addPoint(high);
}
