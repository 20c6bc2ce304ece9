/*
 * Carries a position through space arithmetic, where the difference of two points is a vector and
 * a point plus a vector is a point. The inline operators build new values and leave their operands
 * alone, while the compound forms return a reference. Coordinates are public, so callers may also
 * change them directly.
 */
#pragma once
// Three-dimensional point value. Points differ by vectors and move by matrices;
// comparisons use OdGeContext::gTol unless a tolerance is given.

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGeVector3d.h>

class OdGePoint3d
{
public:
    constexpr OdGePoint3d() = default;
    constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGePoint3d kOrigin;

    OdGePoint3d& set(double xx, double yy, double zz);

    double distanceTo(const OdGePoint3d& p) const;
    bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;

    // Full affine (and projective) transform of the point.
    OdGePoint3d& transformBy(const OdGeMatrix3d& m);

    OdGeVector3d asVector() const { return {x, y, z}; }
    // Drops z without projecting along any other direction: (1, 2, 3) becomes (1, 2).
    OdGePoint2d convert2d() const { return {x, y}; }

    OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    OdGePoint3d& operator+=(const OdGeVector3d& v);
    OdGePoint3d& operator-=(const OdGeVector3d& v);
    bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

    double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Index 0 is x, 1 is y and anything else is z; the reference writes straight into the point.
    double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
