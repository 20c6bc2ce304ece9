#pragma once
// Circular arc in the plane: centre, radius, reference vector (angle 0) and end
// angles counter-clockwise from it, end above start by at most 2 pi (as OdGeCircArc3d).

#include <OdGe/OdGePoint2d.h>

class OdGeCircArc2d
{
public:
    OdGeCircArc2d();
    OdGeCircArc2d(const OdGePoint2d& center, double radius);
    OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                  const OdGeVector2d& refVec = OdGeVector2d::kXAxis);

    OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                       const OdGeVector2d& refVec = OdGeVector2d::kXAxis);
    OdGeCircArc2d& setAngles(double startAng, double endAng);

    OdGePoint2d center() const { return m_center; }
    double radius() const { return m_radius; }
    OdGeVector2d refVec() const { return m_refVec; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    bool isClosed() const;

    OdGePoint2d evalPoint(double angle) const;
    OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
    OdGePoint2d endPoint() const { return evalPoint(m_endAng); }
    double length() const { return m_radius * (m_endAng - m_startAng); }
    OdGePoint2d closestPointTo(const OdGePoint2d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

    // Points on both arcs; numInt 0, 1 (tangent) or 2; coincident circles give false.
    bool intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                       const OdGeTol& tol = OdGeContext::gTol) const;

private:
    bool containsAngle(double angle, const OdGeTol& tol) const;

    OdGePoint2d m_center;
    double m_radius;
    OdGeVector2d m_refVec;
    double m_startAng;
    double m_endAng;
};
