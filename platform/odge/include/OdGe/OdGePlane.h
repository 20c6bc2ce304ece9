#pragma once
// Unbounded plane: a point on it and two in-plane axes. Built from a normal, the
// axes follow the arbitrary-axis rule (as OdGeMatrix3d::setToPlaneToWorld); built
// from two axes, they are kept as given. Used for working planes of point input.

#include <OdGe/OdGePoint3d.h>

class OdGePlane
{
public:
    // The world XY plane through the origin.
    OdGePlane();
    // A zero-length normal raises OdError(eInvalidInput).
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
    // The axes must not be parallel; the normal is their cross product, made unit.
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

    const OdGePoint3d& pointOnPlane() const { return m_origin; }
    const OdGeVector3d& normal() const { return m_normal; }
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_xAxis;
    OdGeVector3d m_yAxis;
    OdGeVector3d m_normal;
};
