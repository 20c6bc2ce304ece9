#include <OdGe/OdGeEllipArc2d.h>

#include "GeArcDefaults.h"

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                               const OdGeVector2d& minorAxis, double majorRadius,
                               double minorRadius, double startAng, double endAng)
{
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius, double startAng, double endAng)
{
    assign(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
    return *this;
}

double OdGeEllipArc2d::length() const
{
    return odge::defaultEllipseLength(*this);
}

OdGePoint2d OdGeEllipArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return odge::closestPointThroughHook(*this, point, tol);
}
