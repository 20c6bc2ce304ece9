#include <OdGe/OdGeEllipArc2d.h>

#include <OdGe/CTqGeExtension.h>

#include <OdRoot/OdError.h>

#include "GeAngles.h"
#include "GeArcDefaults.h"
#include "GeEllipseMath.h"

#include <cmath>

OdGeEllipArc2d::OdGeEllipArc2d()
    : m_majorAxis(OdGeVector2d::kXAxis), m_minorAxis(OdGeVector2d::kYAxis), m_majorRadius(1.0),
      m_minorRadius(1.0), m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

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
    if (majorAxis.isZeroLength() || minorAxis.isZeroLength() ||
        !majorAxis.isPerpendicularTo(minorAxis, OdGeTol(1e-8)))
        throw OdError(eInvalidInput);
    odge::normalizeSweep(startAng, endAng);
    m_center = center;
    m_majorAxis = majorAxis.normal();
    m_minorAxis = minorAxis.normal();
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    m_startAng = startAng;
    m_endAng = endAng;
    return *this;
}

bool OdGeEllipArc2d::isClosed() const
{
    return m_endAng - m_startAng >= odge::kTwoPi - 1e-12;
}

OdGePoint2d OdGeEllipArc2d::evalPoint(double param) const
{
    return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) +
           m_minorAxis * (m_minorRadius * std::sin(param));
}

double OdGeEllipArc2d::length() const
{
    if (isClosed())
        return odge::ellipsePerimeter(m_majorRadius, m_minorRadius);
    return odge::ellipseArcLength(m_majorRadius, m_minorRadius, m_startAng, m_endAng);
}

OdGePoint2d OdGeEllipArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    if (const CTqGeExtension* hook = GetTqGeExtension())
    {
        OdGePoint2d closest;
        if (hook->getClosestPointTo(*this, point, closest, tol))
            return closest;
    }
    return odge::defaultClosestPoint(*this, point);
}

namespace odge
{

OdGePoint2d defaultClosestPoint(const OdGeEllipArc2d& arc, const OdGePoint2d& point)
{
    const OdGeVector2d v = point - arc.center();
    const double t =
        ellipseClosestParam(arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng(),
                            v.dotProduct(arc.majorAxis()), v.dotProduct(arc.minorAxis()));
    return arc.evalPoint(t);
}

} // namespace odge
