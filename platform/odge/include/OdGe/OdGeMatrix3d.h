#pragma once
// 4x4 transformation matrix acting on column vectors: p' = M * p. Entries are
// entry[row][column]; the translation lies in column 3. The plane matrices follow
// the arbitrary-axis rule of drawing files (object coordinate systems).

#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>

class OdGeMatrix3d
{
public:
    constexpr OdGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    static const OdGeMatrix3d kIdentity;

    OdGeMatrix3d& setToIdentity();
    OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
    // Rotation by angle (radians, counter-clockwise looking against axis) about the
    // line through center along axis.
    OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                                const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(const OdGeScale3d& scale,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);

    // Object system of the extrusion direction normal to world, and back. The X axis
    // is Wy x N when both |Nx| and |Ny| are below 1/64, else Wz x N; Y is N x X.
    // A zero-length normal raises OdError(eInvalidInput).
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
    OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);

    // Columns 0-2 become the axes, column 3 the origin.
    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                        OdGeVector3d& zAxis) const;

    // Inverse of a singular matrix (|pivot| <= tol) raises OdError(eInvalidInput);
    // the form with a result argument returns false instead and leaves it alone.
    OdGeMatrix3d inverse() const;
    bool inverse(OdGeMatrix3d& result, double tol) const;
    OdGeMatrix3d& invert();

    OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& m);
    // this = left * this (left applies after this).
    OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);
    // this = this * right (right applies first).
    OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);

    // Axes mutually perpendicular and of one common non-zero length, no projection.
    bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;

    double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
    double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

    double entry[4][4];
};

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);
