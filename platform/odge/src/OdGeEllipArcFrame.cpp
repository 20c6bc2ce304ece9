/*
 * Holds what the 2D and 3D elliptical arcs share: a centre, two unit axes, two radii and a
 * parameter range. The constructor with arguments and set both go through assign, which checks the
 * axes before storing anything and ends in assignAngles. That step normalizes the range, and
 * isClosed relies on it.
 */
#include <OdGe/OdGeEllipArc2d.h>
#include <OdGe/OdGeEllipArc3d.h>

#include <OdRoot/OdError.h>

#include "GeAngles.h"
#include "GeEllipseMath.h"

#include <cmath>

template <class Arc, class Point, class Vector>
OdGeEllipArcFrame<Arc, Point, Vector>::OdGeEllipArcFrame()
    : m_majorAxis(Vector::kXAxis), m_minorAxis(Vector::kYAxis), m_majorRadius(1.0),
      m_minorRadius(1.0), m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

template <class Arc, class Point, class Vector>
OdGeEllipArcFrame<Arc, Point, Vector>::OdGeEllipArcFrame(const Point& center,
                                                         const Vector& majorAxis,
                                                         const Vector& minorAxis,
                                                         double majorRadius, double minorRadius,
                                                         double startAng, double endAng)
{
    assign(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

template <class Arc, class Point, class Vector>
Arc& OdGeEllipArcFrame<Arc, Point, Vector>::set(const Point& center, const Vector& majorAxis,
                                                const Vector& minorAxis, double majorRadius,
                                                double minorRadius, double startAng, double endAng)
{
    assign(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
    // Valid because Arc derives from this frame with itself as the first argument; returning Arc
    // lets calls chain on the full type.
    return static_cast<Arc&>(*this);
}

template <class Arc, class Point, class Vector>
void OdGeEllipArcFrame<Arc, Point, Vector>::assign(const Point& center, const Vector& majorAxis,
                                                   const Vector& minorAxis, double majorRadius,
                                                   double minorRadius, double startAng,
                                                   double endAng)
{
    // Axes within 1e-8 of perpendicular pass and are stored at unit length, but they are not
    // squared up. The radii are stored as given, so the major one need not be larger.
    if (majorAxis.isZeroLength() || minorAxis.isZeroLength() ||
        !majorAxis.isPerpendicularTo(minorAxis, OdGeTol(1e-8)))
        throw OdError(eInvalidInput);
    m_center = center;
    m_majorAxis = majorAxis.normal();
    m_minorAxis = minorAxis.normal();
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    assignAngles(startAng, endAng);
}

template <class Arc, class Point, class Vector>
void OdGeEllipArcFrame<Arc, Point, Vector>::assignAngles(double startAng, double endAng)
{
    odge::normalizeSweep(startAng, endAng);
    m_startAng = startAng;
    m_endAng = endAng;
}

template <class Arc, class Point, class Vector>
bool OdGeEllipArcFrame<Arc, Point, Vector>::isClosed() const
{
    // The allowance absorbs rounding in the subtraction for a full turn.
    return m_endAng - m_startAng >= odge::kTwoPi - 1e-12;
}

template <class Arc, class Point, class Vector>
Point OdGeEllipArcFrame<Arc, Point, Vector>::evalPoint(double param) const
{
    // param is the ellipse parameter, not the polar angle: with radii 2 and 1, pi / 4 gives about
    // (1.41, 0.71), which lies at about 26.6 degrees.
    return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) +
           m_minorAxis * (m_minorRadius * std::sin(param));
}

// The member bodies are in this source file, so both arc types must be instantiated here for other
// sources to link.
template class OdGeEllipArcFrame<OdGeEllipArc2d, OdGePoint2d, OdGeVector2d>;
template class OdGeEllipArcFrame<OdGeEllipArc3d, OdGePoint3d, OdGeVector3d>;
