/*
 * Keeps a 3D box that starts inverted, which marks it empty, and grows as points are added.
 * Merging, transforming and expanding all work through addPoint.
 */
#include <OdGe/OdGeExtents3d.h>

#include <OdGe/OdGeMatrix3d.h>

#include <algorithm>

namespace
{
constexpr double kGeExtents3dEmpty = 1e20;
}

OdGeExtents3d::OdGeExtents3d() : m_min(kGeExtents3dEmpty, kGeExtents3dEmpty, kGeExtents3dEmpty), m_max(-kGeExtents3dEmpty, -kGeExtents3dEmpty, -kGeExtents3dEmpty) {}

OdGeExtents3d::OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
    : m_min(minPoint), m_max(maxPoint)
{
}

OdGeExtents3d& OdGeExtents3d::set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
    m_min = minPoint;
    m_max = maxPoint;
    return *this;
}

bool OdGeExtents3d::isValidExtents() const
{
    return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z;
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& p)
{
    // An empty box takes the point as both corners.
    if (!isValidExtents())
        return set(p, p);
    for (unsigned i = 0; i < 3; ++i)
    {
        m_min[i] = std::min(m_min[i], p[i]);
        m_max[i] = std::max(m_max[i], p[i]);
    }
    return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& ext)
{
    // An empty box is skipped so that its marker values do not become corners.
    if (ext.isValidExtents())
    {
        addPoint(ext.m_min);
        addPoint(ext.m_max);
    }
    return *this;
}

void OdGeExtents3d::transformBy(const OdGeMatrix3d& m)
{
    // Transforming the empty markers could produce a huge box that looks valid.
    if (!isValidExtents())
        return;
    const OdGePoint3d corners[2] = {m_min, m_max};
    OdGeExtents3d result;
    for (int i = 0; i < 8; ++i)
    {
        // Each bit of i picks min or max for one axis: i = 5 takes max x, min y, max z. A rotation
        // can make any corner extreme, so all eight are needed.
        OdGePoint3d corner(corners[i & 1].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z);
        result.addPoint(corner.transformBy(m));
    }
    *this = result;
}

void OdGeExtents3d::expandBy(const OdGeVector3d& v)
{
    if (!isValidExtents())
        return;
    // Taken before the limits move: for a box 0 .. 2 and a shift of 5, adding low first would
    // raise max to 5 and make high 10 instead of 7.
    const OdGePoint3d low = m_min + v;
    const OdGePoint3d high = m_max + v;
    addPoint(low);
    addPoint(high);
}
