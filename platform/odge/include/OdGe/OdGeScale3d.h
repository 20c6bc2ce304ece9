/*
 * Holds three independent factors that default to 1, so a default-made scale changes nothing.
 */
#pragma once
// Per-axis scale factors (block insertion scale, scaling matrices).

class OdGeScale3d
{
public:
    constexpr OdGeScale3d() = default;
    // Explicit, so a plain number does not silently turn into a uniform scale.
    constexpr explicit OdGeScale3d(double s) : sx(s), sy(s), sz(s) {}
    constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const OdGeScale3d kIdentity; // (1, 1, 1)

    OdGeScale3d& set(double x, double y, double z);
    OdGeScale3d operator*(double s) const { return {sx * s, sy * s, sz * s}; }
    // Compares exactly, without the tolerance that points use.
    bool operator==(const OdGeScale3d& s) const { return sx == s.sx && sy == s.sy && sz == s.sz; }
    bool operator!=(const OdGeScale3d& s) const { return !(*this == s); }

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};
