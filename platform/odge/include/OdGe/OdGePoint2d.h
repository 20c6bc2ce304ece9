/*
 * Keeps positions apart from displacements: subtracting two points gives a vector, a vector moves
 * a point, and no operator adds two points.
 */
#pragma once
// Two-dimensional point value. Points differ by vectors; comparisons use
// OdGeContext::gTol unless a tolerance is given.

#include <OdGe/OdGeVector2d.h>

class OdGePoint2d
{
public:
    constexpr OdGePoint2d() = default;
    constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGePoint2d kOrigin;

    OdGePoint2d& set(double xx, double yy);

    double distanceTo(const OdGePoint2d& p) const;
    bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeVector2d asVector() const { return {x, y}; }

    OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
    OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
    OdGeVector2d operator-(const OdGePoint2d& p) const { return {x - p.x, y - p.y}; }
    OdGePoint2d& operator+=(const OdGeVector2d& v);
    OdGePoint2d& operator-=(const OdGeVector2d& v);
    // Uses the default tolerance, so points that compare equal can still differ slightly in their
    // stored coordinates.
    bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

    // Index 0 is x and every other index gives y, so a wrong index is not reported.
    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }

    double x = 0.0;
    double y = 0.0;
};
