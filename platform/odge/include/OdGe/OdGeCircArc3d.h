#pragma once
// Circular arc in space: centre, unit normal, unit reference vector in the plane
// (angle 0), radius and the angles of its ends, measured counter-clockwise about the
// normal. The end angle is kept above the start angle by at most 2 pi, so an arc
// from 350 to 10 degrees sweeps 20 degrees; a sweep of 2 pi is a full circle.

#include <OdGe/OdGeCurve3d.h>

class OdGeLinearEnt3d;

class OdGeCircArc3d : public OdGeCurve3d
{
public:
    // Unit circle in the XY plane.
    OdGeCircArc3d();
    // Full circle; the reference vector follows the arbitrary-axis rule of the normal.
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                  double radius, double startAng, double endAng);

    // A zero-length normal, or a reference vector parallel to it, raises
    // OdError(eInvalidInput).
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal,
                       const OdGeVector3d& refVec, double radius, double startAng, double endAng);
    OdGeCircArc3d& setCenter(const OdGePoint3d& center);
    OdGeCircArc3d& setRadius(double radius);
    OdGeCircArc3d& setAngles(double startAng, double endAng);

    OdGePoint3d center() const { return m_center; }
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d refVec() const { return m_refVec; }
    double radius() const { return m_radius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    double sweep() const { return m_endAng - m_startAng; }
    bool isClosed() const;

    OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
    OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
    double length() const { return m_radius * sweep(); }

    // Point at an angle from the reference vector.
    OdGePoint3d evalPoint(double angle) const override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    // Whether the direction at angle (any value) lies in the sweep.
    bool containsAngle(double angle, const OdGeTol& tol = OdGeContext::gTol) const;
    // Angle of the point's projection on the plane, 0 <= a < 2 pi.
    double angleOf(const OdGePoint3d& point) const;

    // Points on both within tol; numInt is 0, 1 (tangent) or 2. Coincident
    // circles have no isolated points and give false.
    bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                       const OdGeTol& tol = OdGeContext::gTol) const;
    bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                       const OdGeTol& tol = OdGeContext::gTol) const;

    OdGe::EntityId type() const override { return OdGe::kCircArc3d; }

private:
    OdGeVector3d yAxis() const { return m_normal.crossProduct(m_refVec); }

    OdGePoint3d m_center;
    OdGeVector3d m_normal;
    OdGeVector3d m_refVec;
    double m_radius;
    double m_startAng;
    double m_endAng;
};
