#pragma once
// Elliptical arc in the plane, with the conventions of OdGeEllipArc3d; closestPointTo
// goes through the application's CTqGeExtension when one is registered.

#include <OdGe/OdGeEllipArcFrame.h>
#include <OdGe/OdGePoint2d.h>

class OdGeEllipArc2d : public OdGeEllipArcFrame<OdGeEllipArc2d, OdGePoint2d, OdGeVector2d>
{
public:
    // Made as set() takes it; by default the unit circle.
    using OdGeEllipArcFrame::OdGeEllipArcFrame;

    double length() const;
    OdGePoint2d closestPointTo(const OdGePoint2d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const;
};
