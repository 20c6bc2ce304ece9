#pragma once
// Axis-aligned 2D box with the rules of OdGeExtents3d: empty is minimum (1e20, 1e20)
// and maximum (-1e20, -1e20); valid when the maximum is not below the minimum.

#include <OdGe/OdGePoint2d.h>

class OdGeExtents2d
{
public:
    OdGeExtents2d();
    OdGeExtents2d(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);

    const OdGePoint2d& minPoint() const { return m_min; }
    const OdGePoint2d& maxPoint() const { return m_max; }
    OdGeExtents2d& set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);

    bool isValidExtents() const;
    OdGeExtents2d& addPoint(const OdGePoint2d& p);
    OdGeExtents2d& addExt(const OdGeExtents2d& ext);
    void expandBy(const OdGeVector2d& v);

private:
    OdGePoint2d m_min;
    OdGePoint2d m_max;
};
