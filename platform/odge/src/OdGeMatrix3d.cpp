/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors: the first three columns
 * hold the axes and the fourth the translation. The setters start from the identity, overwrite
 * what was there and return the matrix for chaining. Plane transforms derive a full coordinate
 * system from a normal alone and store it through setCoordSystem. The products at the end differ
 * on purpose: points take the translation and the homogeneous divide, vectors take only the upper
 * 3x3 part.
 */
#include <OdGe/OdGeMatrix3d.h>

#include <OdRoot/OdError.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// Denominator of the arbitrary-axis rule: a normal this close to the world Z axis
// takes its X axis from world Y.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

OdGeVector3d geMatrix3dUnitNormal(const OdGeVector3d& normal)
{
    // normal() leaves a vector within tolerance unscaled, so without this check a zero axis would
    // flow on into the matrix entries.
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    return normal.normal();
}

OdGeVector3d column(const OdGeMatrix3d& m, int c)
{
    return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}

} // namespace

const OdGeMatrix3d OdGeMatrix3d::kIdentity;

OdGeMatrix3d& OdGeMatrix3d::setToIdentity()
{
    *this = OdGeMatrix3d();
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v)
{
    setToIdentity();
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

// Axis-angle formula, with the angle in radians. For a quarter turn about Z, c = 0 and s = 1, so
// entry[1][0] = 1 and X turns to Y. With center (1,0,0) the rotated center is (0,1,0) and the
// shift (1,-1,0) brings it back. A zero axis throws before the matrix is touched.
OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis,
                                          const OdGePoint3d& center)
{
    const OdGeVector3d u = geMatrix3dUnitNormal(axis);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    setToIdentity();
    entry[0][0] = c + t * u.x * u.x;
    entry[0][1] = t * u.x * u.y - s * u.z;
    entry[0][2] = t * u.x * u.z + s * u.y;
    entry[1][0] = t * u.x * u.y + s * u.z;
    entry[1][1] = c + t * u.y * u.y;
    entry[1][2] = t * u.y * u.z - s * u.x;
    entry[2][0] = t * u.x * u.z - s * u.y;
    entry[2][1] = t * u.y * u.z + s * u.x;
    entry[2][2] = c + t * u.z * u.z;
    // Keep center fixed: p' = R (p - c) + c.
    const OdGeVector3d shift = center.asVector() - *this * center.asVector();
    entry[0][3] = shift.x;
    entry[1][3] = shift.y;
    entry[2][3] = shift.z;
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double scale, const OdGePoint3d& center)
{
    return setToScaling(OdGeScale3d(scale), center);
}

// The fourth column keeps center fixed: a factor 2 about x = 3 gives the shift 3 * (1 - 2) = -3,
// and 2 * 3 - 3 = 3 again. A zero factor is accepted here, but the result has no inverse.
OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center)
{
    setToIdentity();
    entry[0][0] = scale.sx;
    entry[1][1] = scale.sy;
    entry[2][2] = scale.sz;
    entry[0][3] = center.x * (1.0 - scale.sx);
    entry[1][3] = center.y * (1.0 - scale.sy);
    entry[2][3] = center.z * (1.0 - scale.sz);
    return *this;
}

// The axes depend on the normal only, so equal normals give equal systems. Normal (0,0,1) yields X
// = (1,0,0) and Y = (0,1,0); normal (1,0,0) yields X = (0,1,0) and Y = (0,0,1).
OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal)
{
    const OdGeVector3d n = geMatrix3dUnitNormal(normal);
    // Tests x and y only, so normals near -Z count too. For these the cross product with world Z
    // would be close to zero and give no stable direction.
    const bool nearZ = std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit;
    const OdGeVector3d xAxis =
        (nearZ ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis).crossProduct(n).normal();
    const OdGeVector3d yAxis = n.crossProduct(xAxis).normal();
    return setCoordSystem(OdGePoint3d::kOrigin, xAxis, yAxis, n);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal)
{
    // The origin is zero here, so the translation column needs no change when the 3x3 part is
    // transposed. The loop visits only pairs above the diagonal; visiting both halves would swap
    // each pair back.
    setToPlaneToWorld(normal);
    // The axes are orthonormal: the inverse is the transpose.
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 3; ++c)
            std::swap(entry[r][c], entry[c][r]);
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
    OdGeMatrix3d m;
    return m.setToPlaneToWorld(normal);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal)
{
    OdGeMatrix3d m;
    return m.setToWorldToPlane(normal);
}

// The axes are stored as given: they are neither scaled to unit length nor checked for right
// angles. The bottom row stays 0 0 0 1.
OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
    setToIdentity();
    const OdGeVector3d columns[4] = {xAxis, yAxis, zAxis, origin.asVector()};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            entry[r][c] = columns[c][r];
    return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
    const OdGeVector3d o = column(*this, 3);
    origin.set(o.x, o.y, o.z);
}

OdGeMatrix3d OdGeMatrix3d::inverse() const
{
    OdGeMatrix3d result;
    // Uses the global point tolerance as the pivot limit and turns a refused pivot into an
    // exception.
    if (!inverse(result, OdGeContext::gTol.equalPoint()))
        throw OdError(eInvalidInput);
    return result;
}

// result is written only on success, so a false return leaves it unchanged. tol is an absolute
// limit on the pivot: a matrix scaling by 0.001 is refused with tol 0.01.
bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double tol) const
{
    // Gauss-Jordan elimination with partial pivoting on [this | I].
    double a[4][4];
    std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
    OdGeMatrix3d inv;
    for (int col = 0; col < 4; ++col)
    {
        // The largest entry on or below the diagonal becomes the pivot. A quarter turn about Z has
        // 0 at [0][0] and 1 at [1][0], so it needs the row swap although it is invertible.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        if (std::fabs(a[pivot][col]) <= tol)
            return false;
        if (pivot != col)
        {
            std::swap(a[pivot], a[col]);
            std::swap(inv.entry[pivot], inv.entry[col]);
        }
        // Copied first, because the loop overwrites a[col][col] while later entries still need the
        // divisor. The factor f below is copied for the same reason.
        const double p = a[col][col];
        for (int c = 0; c < 4; ++c)
        {
            a[col][c] /= p;
            inv.entry[col][c] /= p;
        }
        for (int r = 0; r < 4; ++r)
        {
            if (r == col || a[r][col] == 0.0)
                continue;
            const double f = a[r][col];
            for (int c = 0; c < 4; ++c)
            {
                a[r][c] -= f * a[col][c];
                inv.entry[r][c] -= f * inv.entry[col][c];
            }
        }
    }
    result = inv;
    return true;
}

OdGeMatrix3d& OdGeMatrix3d::invert()
{
    *this = inverse();
    return *this;
}

// The right operand acts first: for a rotation R and a translation T, T * R rotates and then
// moves. Sums go to a separate matrix, so m may be this matrix itself.
OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const
{
    OdGeMatrix3d product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += entry[r][k] * m.entry[k][c];
            product.entry[r][c] = sum;
        }
    return product;
}

OdGeMatrix3d& OdGeMatrix3d::operator*=(const OdGeMatrix3d& m)
{
    return postMultBy(m);
}

OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left)
{
    *this = left * *this;
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right)
{
    *this = *this * right;
    return *this;
}

// Accepts rotation with one positive scale for all axes, whatever the translation. Scales (2,2,2)
// pass and (2,2,3) fail at a small tolerance. Handedness is not tested, so a mirror such as
// diag(1,1,-1) passes.
bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const
{
    if (entry[3][0] != 0.0 || entry[3][1] != 0.0 || entry[3][2] != 0.0 || entry[3][3] != 1.0)
        return false;
    const OdGeVector3d axes[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
    const double scale = axes[0].length();
    if (scale <= tol.equalVector())
        return false;
    // Compare lengths relative to the scale so large scales are not refused for rounding.
    const double lengthTol = tol.equalVector() * std::max(1.0, scale);
    for (int i = 1; i < 3; ++i)
        if (std::fabs(axes[i].length() - scale) > lengthTol)
            return false;
    // Unit axes make the dot product the cosine of the angle between them, so the scale does not
    // affect this test.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(axes[i].normal().dotProduct(axes[j].normal())) > tol.equalVector())
                return false;
    return true;
}

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m.entry[r][0] * p.x + m.entry[r][1] * p.y + m.entry[r][2] * p.z + m.entry[r][3];
    // Affine matrices give 1 here and skip the divide. A value of 0 would divide by zero, so the
    // coordinates are returned undivided.
    if (out[3] != 1.0 && out[3] != 0.0)
        return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
    return {out[0], out[1], out[2]};
}

OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
    return {m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
            m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
            m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z};
}
