#include <OdGe/OdGeEllipArc3d.h>

#include "GeArcDefaults.h"

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                               const OdGeVector3d& minorAxis, double majorRadius,
                               double minorRadius, double startAng, double endAng)
{
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius,
                                    double minorRadius, double startAng, double endAng)
{
    assign(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng)
{
    assignAngles(startAng, endAng);
    return *this;
}

double OdGeEllipArc3d::length() const
{
    if (isClosed())
    {
        if (CTqGeExtension* hook = GetTqGeExtension())
            return hook->ellipsePerimeter(*this);
    }
    return odge::defaultEllipseLength(*this);
}

OdGePoint3d OdGeEllipArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return odge::closestPointThroughHook(*this, point, tol);
}
