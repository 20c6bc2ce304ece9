#pragma once
// Elliptical arc in the plane, with the conventions of OdGeEllipArc3d; closestPointTo
// goes through the application's CTqGeExtension when one is registered.

#include <OdGe/OdGeEllipArcFrame.h>
#include <OdGe/OdGePoint2d.h>

class OdGeEllipArc2d : public OdGeEllipArcFrame<OdGePoint2d, OdGeVector2d>
{
public:
    OdGeEllipArc2d() = default;
    OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                   const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                   double startAng = 0.0, double endAng = 6.283185307179586);

    // Axes are made unit; zero or not perpendicular axes raise OdError(eInvalidInput).
    OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                        const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                        double startAng = 0.0, double endAng = 6.283185307179586);

    double length() const;
    OdGePoint2d closestPointTo(const OdGePoint2d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const;
};
