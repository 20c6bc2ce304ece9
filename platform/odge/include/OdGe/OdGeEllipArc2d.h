#pragma once
// Elliptical arc in the plane, with the conventions of OdGeEllipArc3d; closestPointTo
// goes through the application's CTqGeExtension when one is registered.

#include <OdGe/OdGePoint2d.h>

class OdGeEllipArc2d
{
public:
    OdGeEllipArc2d();
    OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                   const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                   double startAng = 0.0, double endAng = 6.283185307179586);

    // Axes are made unit; zero or not perpendicular axes raise OdError(eInvalidInput).
    OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                        const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                        double startAng = 0.0, double endAng = 6.283185307179586);

    OdGePoint2d center() const { return m_center; }
    OdGeVector2d majorAxis() const { return m_majorAxis; }
    OdGeVector2d minorAxis() const { return m_minorAxis; }
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    bool isClosed() const;

    OdGePoint2d evalPoint(double param) const;
    double length() const;
    OdGePoint2d closestPointTo(const OdGePoint2d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const;

private:
    OdGePoint2d m_center;
    OdGeVector2d m_majorAxis;
    OdGeVector2d m_minorAxis;
    double m_majorRadius;
    double m_minorRadius;
    double m_startAng;
    double m_endAng;
};
