#pragma once
// Two-dimensional vector value. Angles are in radians, counter-clockwise from the
// X axis. Comparisons use OdGeContext::gTol unless a tolerance is given.

#include <OdGe/OdGeContext.h>

class OdGeVector2d
{
public:
    constexpr OdGeVector2d() = default;
    constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGeVector2d kIdentity; // (0, 0)
    static const OdGeVector2d kXAxis;
    static const OdGeVector2d kYAxis;

    OdGeVector2d& set(double xx, double yy);

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;

    // Unit vector in the same direction; a zero-length vector comes back unchanged.
    OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);

    double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
    double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }

    // Angle from the X axis, 0 <= a < 2 pi.
    double angle() const;
    // Angle from this vector to v, counter-clockwise, 0 <= a < 2 pi.
    double angleTo(const OdGeVector2d& v) const;

    bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeVector2d operator-() const { return {-x, -y}; }
    OdGeVector2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
    OdGeVector2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
    OdGeVector2d operator*(double s) const { return {x * s, y * s}; }
    OdGeVector2d operator/(double s) const { return {x / s, y / s}; }
    OdGeVector2d& operator+=(const OdGeVector2d& v);
    OdGeVector2d& operator-=(const OdGeVector2d& v);
    OdGeVector2d& operator*=(double s);
    OdGeVector2d& operator/=(double s);
    bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }

    double x = 0.0;
    double y = 0.0;
};

inline OdGeVector2d operator*(double s, const OdGeVector2d& v)
{
    return v * s;
}
