#pragma once
// Three-dimensional vector value. Angles are in radians; angleTo measures
// counter-clockwise about a reference axis (Z unless given). Comparisons use
// OdGeContext::gTol unless a tolerance is given.

#include <OdGe/OdGeVector2d.h>

class OdGeMatrix3d;

class OdGeVector3d
{
public:
    constexpr OdGeVector3d() = default;
    constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGeVector3d kIdentity; // (0, 0, 0)
    static const OdGeVector3d kXAxis;
    static const OdGeVector3d kYAxis;
    static const OdGeVector3d kZAxis;

    OdGeVector3d& set(double xx, double yy, double zz);

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;

    // Unit vector in the same direction; a zero-length vector comes back unchanged.
    OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);

    double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& v) const;

    // Angle from this vector to v turning counter-clockwise about reference
    // (right-hand rule), 0 <= a < 2 pi. Parallel gives 0, antiparallel pi.
    double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference = kZAxis) const;

    bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    // Zero-length vectors are neither parallel nor perpendicular to anything.
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    // Applies the linear part of m (translation does not move a vector).
    OdGeVector3d& transformBy(const OdGeMatrix3d& m);

    OdGeVector2d convert2d() const { return {x, y}; }

    OdGeVector3d operator-() const { return {-x, -y, -z}; }
    OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    OdGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    OdGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    OdGeVector3d& operator+=(const OdGeVector3d& v);
    OdGeVector3d& operator-=(const OdGeVector3d& v);
    OdGeVector3d& operator*=(double s);
    OdGeVector3d& operator/=(double s);
    bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

    double operator[](unsigned i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v)
{
    return v * s;
}
