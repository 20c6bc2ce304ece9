#pragma once
// What the plane and the space elliptical arc share: centre, unit major and minor
// axes, their radii and the start/end parameters t (point = centre + a cos t major
// + b sin t minor), end above start by at most 2 pi. Arc is the arc class itself,
// which set() returns.

template <class Arc, class Point, class Vector> class OdGeEllipArcFrame
{
public:
    // Unit circle on the X and Y axes.
    OdGeEllipArcFrame();
    OdGeEllipArcFrame(const Point& center, const Vector& majorAxis, const Vector& minorAxis,
                      double majorRadius, double minorRadius, double startAng = 0.0,
                      double endAng = 6.283185307179586);

    // Axes are made unit; zero or not perpendicular axes raise OdError(eInvalidInput).
    Arc& set(const Point& center, const Vector& majorAxis, const Vector& minorAxis,
             double majorRadius, double minorRadius, double startAng = 0.0,
             double endAng = 6.283185307179586);

    Point center() const { return m_center; }
    Vector majorAxis() const { return m_majorAxis; }
    Vector minorAxis() const { return m_minorAxis; }
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    bool isClosed() const;

    Point evalPoint(double param) const;

protected:
    void assign(const Point& center, const Vector& majorAxis, const Vector& minorAxis,
                double majorRadius, double minorRadius, double startAng, double endAng);
    void assignAngles(double startAng, double endAng);

    Point m_center;
    Vector m_majorAxis;
    Vector m_minorAxis;
    double m_majorRadius;
    double m_minorRadius;
    double m_startAng;
    double m_endAng;
};
