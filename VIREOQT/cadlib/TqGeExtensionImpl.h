#pragma once
// The program's hook into the geometry library: the length of an elliptical arc by
// the elliptic integral of the second kind, and the closest point of an elliptical
// arc through the kernel's curve functions. Created and registered with the CAD
// library by CTqDDExtensionImpl at the library's start, unregistered and destroyed
// at its stop.

#include <OdGe/CTqGeExtension.h>

class CTqGeExtensionImpl : public CTqGeExtension
{
public:
    CTqGeExtensionImpl() = default;
    ~CTqGeExtensionImpl() override = default;

    // a·|E(π/2 − t₁, k) − E(π/2 − t₀, k)|, k = √(1 − b²/a²); 0 for a radius of 0 or
    // below, and never an exception into the library.
    double ellipsePerimeter(const OdGeEllipArc3d& arc) override;
    bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point,
                           OdGePoint3d& closest, const OdGeTol& tol) const override;
    bool getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point,
                           OdGePoint2d& closest, const OdGeTol& tol) const override;

    // The arc length for radii a (major) and b and parameters t0, t1, as above.
    static double ArcLength(double a, double b, double t0, double t1);
};
