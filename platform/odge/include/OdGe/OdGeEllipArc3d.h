#pragma once
// Elliptical arc in space: centre, unit major and minor axes, their radii and the
// start/end parameters t (point = centre + a cos t major + b sin t minor), end above
// start by at most 2 pi. length() of a full ellipse and closestPointTo go through
// the application's CTqGeExtension when one is registered.

#include <OdGe/OdGeCurve3d.h>

class OdGeEllipArc3d : public OdGeCurve3d
{
public:
    // Unit circle in the XY plane.
    OdGeEllipArc3d();
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                   const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                   double startAng = 0.0, double endAng = 6.283185307179586);

    // Axes are made unit; zero or not perpendicular axes raise OdError(eInvalidInput).
    OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                        const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                        double startAng = 0.0, double endAng = 6.283185307179586);
    OdGeEllipArc3d& setAngles(double startAng, double endAng);

    OdGePoint3d center() const { return m_center; }
    OdGeVector3d majorAxis() const { return m_majorAxis; }
    OdGeVector3d minorAxis() const { return m_minorAxis; }
    OdGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis).normal(); }
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    bool isClosed() const;

    OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
    OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
    double length() const;

    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }

private:
    OdGePoint3d m_center;
    OdGeVector3d m_majorAxis;
    OdGeVector3d m_minorAxis;
    double m_majorRadius;
    double m_minorRadius;
    double m_startAng;
    double m_endAng;
};
