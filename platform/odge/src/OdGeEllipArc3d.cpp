#include <OdGe/OdGeEllipArc3d.h>

#include <OdGe/CTqGeExtension.h>

#include <OdRoot/OdError.h>

#include "GeAngles.h"
#include "GeArcDefaults.h"
#include "GeEllipseMath.h"

#include <cmath>

OdGeEllipArc3d::OdGeEllipArc3d()
    : m_majorAxis(OdGeVector3d::kXAxis), m_minorAxis(OdGeVector3d::kYAxis), m_majorRadius(1.0),
      m_minorRadius(1.0), m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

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
    if (majorAxis.isZeroLength() || minorAxis.isZeroLength() ||
        !majorAxis.isPerpendicularTo(minorAxis, OdGeTol(1e-8)))
        throw OdError(eInvalidInput);
    m_center = center;
    m_majorAxis = majorAxis.normal();
    m_minorAxis = minorAxis.normal();
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    return setAngles(startAng, endAng);
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng)
{
    odge::normalizeSweep(startAng, endAng);
    m_startAng = startAng;
    m_endAng = endAng;
    return *this;
}

bool OdGeEllipArc3d::isClosed() const
{
    return m_endAng - m_startAng >= odge::kTwoPi - 1e-12;
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const
{
    return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) +
           m_minorAxis * (m_minorRadius * std::sin(param));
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
    if (const CTqGeExtension* hook = GetTqGeExtension())
    {
        OdGePoint3d closest;
        if (hook->getClosestPointTo(*this, point, closest, tol))
            return closest;
    }
    return odge::defaultClosestPoint(*this, point);
}

namespace odge
{

double defaultEllipseLength(const OdGeEllipArc3d& arc)
{
    if (arc.isClosed())
        return ellipsePerimeter(arc.majorRadius(), arc.minorRadius());
    return ellipseArcLength(arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng());
}

OdGePoint3d defaultClosestPoint(const OdGeEllipArc3d& arc, const OdGePoint3d& point)
{
    // The nearest point of a planar curve is that of the point's projection on its plane.
    const OdGeVector3d v = point - arc.center();
    const double t =
        ellipseClosestParam(arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng(),
                            v.dotProduct(arc.majorAxis()), v.dotProduct(arc.minorAxis()));
    return arc.evalPoint(t);
}

} // namespace odge
