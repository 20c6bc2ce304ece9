#pragma once
// Hook through which the application supplies its own numerics for elliptical
// arcs (perimeter, closest point). Registered once by the application with
// SetTqGeExtension; the geometry library asks GetTqGeExtension() before its own code.

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>

class OdGeEllipArc2d;
class OdGeEllipArc3d;

class CTqGeExtension
{
public:
    CTqGeExtension() = default;
    CTqGeExtension(const CTqGeExtension&) = delete;
    CTqGeExtension& operator=(const CTqGeExtension&) = delete;
    virtual ~CTqGeExtension();

    // Base operations: the library's own numerics (series perimeter of a whole
    // ellipse, quadrature for an arc, Newton iteration for the closest point).
    // Length of the elliptical arc.
    virtual double ellipsePerimeter(const OdGeEllipArc3d& arc);
    // Closest point of the arc to point; false when none was found.
    virtual bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point,
                                   OdGePoint3d& closest, const OdGeTol& tol) const;
    virtual bool getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point,
                                   OdGePoint2d& closest, const OdGeTol& tol) const;
};

// The hook stays owned by the caller; null removes it.
void SetTqGeExtension(CTqGeExtension* extension);
CTqGeExtension* GetTqGeExtension();
