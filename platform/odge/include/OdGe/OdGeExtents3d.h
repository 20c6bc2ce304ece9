#pragma once
// Axis-aligned box. The empty box has minimum (1e20, 1e20, 1e20) and maximum
// (-1e20, -1e20, -1e20); a box is valid when its maximum is not below its minimum
// on any axis. Operations on an invalid box leave it as it is, except addPoint.

#include <OdGe/OdGePoint3d.h>

class OdGeExtents3d
{
public:
    OdGeExtents3d();
    OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    // Takes the corners as given (no sorting), so an invalid box can be set.
    OdGeExtents3d& set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);

    bool isValidExtents() const;
    // An invalid box becomes the point itself; a valid one grows to hold it.
    OdGeExtents3d& addPoint(const OdGePoint3d& p);
    // Grows to hold a valid box; an invalid box adds nothing.
    OdGeExtents3d& addExt(const OdGeExtents3d& ext);
    // Box around the eight transformed corners.
    void transformBy(const OdGeMatrix3d& m);
    // Grows to hold the box moved by v as well (a box swept along v).
    void expandBy(const OdGeVector3d& v);

private:
    OdGePoint3d m_min;
    OdGePoint3d m_max;
};
