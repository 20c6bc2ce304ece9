#pragma once
// Helpers shared by the entity classes: object coordinate systems of the DXF
// format, degrees of the stored angles, boxes of arcs and thickness, transforms.

#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>

#include <cmath>
#include <numbers>

namespace oddbgeo
{

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double toRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

inline double toDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

// Brings an angle into 0 <= a < 2 pi.
double normalizedAngle(double a);

// Object coordinate system of an extrusion direction (arbitrary-axis rule).
OdGePoint3d ocsToWcs(const OdGeVector3d& normal, const OdGePoint3d& p);
OdGePoint3d wcsToOcs(const OdGeVector3d& normal, const OdGePoint3d& p);
OdGeVector3d ocsXAxis(const OdGeVector3d& normal);
// A zero normal read from a damaged file counts as the Z axis.
OdGeVector3d safeNormal(const OdGeVector3d& normal);

// Grows box to hold the arc centre + cos t * u + sin t * v for t in t0 .. t1 (u, v
// carry the radii), from its ends and the axis extremes inside the sweep.
void addArcExtents(OdGeExtents3d& box, const OdGePoint3d& center, const OdGeVector3d& u,
                   const OdGeVector3d& v, double t0, double t1);
// Grows a valid box by the extrusion of thickness along normal.
void addThickness(OdGeExtents3d& box, double thickness, const OdGeVector3d& normal);

// Scale of a matrix that keeps shapes (uniform scale with rotation or mirror); false
// for shear, non-uniform scale or projection.
bool uniformScale(const OdGeMatrix3d& xform, double& scale);

} // namespace oddbgeo

// The thickness and normal accessors of an entity class whose own section holds them
// in the rows thicknessField and normalField; a new normal is stored made safe.
#define ODDBGEO_DEFINE_THICKNESS_NORMAL(ClassName, thicknessField, normalField)                    \
    double ClassName::thickness() const                                                            \
    {                                                                                              \
        return fieldReal(thicknessField);                                                          \
    }                                                                                              \
    void ClassName::setThickness(double thickness)                                                 \
    {                                                                                              \
        setFieldReal(thicknessField, thickness);                                                   \
    }                                                                                              \
    OdGeVector3d ClassName::normal() const                                                         \
    {                                                                                              \
        return oddbgeo::safeNormal(fieldVector(normalField));                                      \
    }                                                                                              \
    void ClassName::setNormal(const OdGeVector3d& normal)                                          \
    {                                                                                              \
        setFieldVector(normalField, oddbgeo::safeNormal(normal));                                  \
    }
