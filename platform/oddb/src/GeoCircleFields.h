#pragma once
// Fields of the "AcDbCircle" section, shared by the circle and the arc, and the
// world frame they describe.

#include <OdDb/OdDbCircle.h>

#include "GeoEntityUtil.h"

namespace oddbgeo
{

inline const OdDbFieldDef kCircleThickness{OdDbCircle::kMarker, 39, 0.0};
inline const OdDbFieldDef kCircleCenter{OdDbCircle::kMarker, 10, 0.0, 0.0, 0.0};
inline const OdDbFieldDef kCircleRadius{OdDbCircle::kMarker, 40, 0.0};
inline const OdDbFieldDef kCircleNormal{OdDbCircle::kMarker, 210, 0.0, 0.0, 1.0};

// World centre, unit axes of the object system and radius of a circle's fields.
struct CircleFrame
{
    OdGePoint3d center;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGeVector3d normal;
    double radius = 0.0;

    explicit CircleFrame(const OdDbObject& object)
    {
        normal = safeNormal(object.fieldVector(kCircleNormal));
        center = ocsToWcs(normal, object.fieldPoint(kCircleCenter));
        xAxis = ocsXAxis(normal);
        yAxis = normal.crossProduct(xAxis);
        radius = object.fieldReal(kCircleRadius);
    }

    OdGePoint3d at(double angle) const
    {
        return center + (xAxis * std::cos(angle) + yAxis * std::sin(angle)) * radius;
    }
    OdGeVector3d firstDeriv(double angle) const
    {
        return (xAxis * -std::sin(angle) + yAxis * std::cos(angle)) * radius;
    }
    OdGeVector3d secondDeriv(double angle) const
    {
        return (xAxis * -std::cos(angle) + yAxis * -std::sin(angle)) * radius;
    }
    // Angle of the point's projection, 0 <= a < 2 pi.
    double angleOf(const OdGePoint3d& p) const
    {
        const OdGeVector3d v = p - center;
        return normalizedAngle(std::atan2(v.dotProduct(yAxis), v.dotProduct(xAxis)));
    }
    // Whether p lies on the circle (not checking any sweep).
    bool isOn(const OdGePoint3d& p) const
    {
        const OdGeVector3d v = p - center;
        const double tol = 1e-9 * (1.0 + radius);
        return std::fabs(v.dotProduct(normal)) <= tol && std::fabs(v.length() - radius) <= tol;
    }
    // Box of the part from angle start to end, raised by the thickness along the normal.
    OdGeExtents3d extents(double start, double end, double thickness) const
    {
        OdGeExtents3d box;
        addArcExtents(box, center, xAxis * radius, yAxis * radius, start, end);
        addThickness(box, thickness, normal);
        return box;
    }
};

// Writes a world centre and normal into the fields.
inline void setCircleCenterNormal(OdDbObject& object, const OdGePoint3d& center,
                                  const OdGeVector3d& normal)
{
    const OdGeVector3d n = safeNormal(normal);
    object.setFieldVector(kCircleNormal, n);
    object.setFieldPoint(kCircleCenter, wcsToOcs(n, center));
}

// Setters of the circle and the arc: the centre is given in world coordinates, the radius
// must be positive (eInvalidInput otherwise), a new normal keeps the world centre.
inline void setCircleCenter(OdDbObject& object, const OdGePoint3d& center)
{
    object.setFieldPoint(kCircleCenter,
                         wcsToOcs(safeNormal(object.fieldVector(kCircleNormal)), center));
}

inline void setCircleRadius(OdDbObject& object, double radius)
{
    if (radius <= 0.0)
        throw OdError(eInvalidInput);
    object.setFieldReal(kCircleRadius, radius);
}

inline void setCircleNormal(OdDbObject& object, const OdGeVector3d& normal)
{
    const OdGePoint3d keep = CircleFrame(object).center;
    setCircleCenterNormal(object, keep, normal);
}

// Centre and quadrant snaps of a circle or an arc, a quadrant only where reaches(angle)
// says the curve gets to it; false for any other mode.
template <class Reaches>
bool circleOsnapPoints(const CircleFrame& frame, OdDb::OsnapMode osnapMode,
                       OdGePoint3dArray& snapPoints, Reaches reaches)
{
    switch (osnapMode)
    {
    case OdDb::kOsModeCen:
        snapPoints.append(frame.center);
        return true;
    case OdDb::kOsModeQuad:
        for (int i = 0; i < 4; ++i)
        {
            if (reaches(i * kPi / 2.0))
                snapPoints.append(frame.at(i * kPi / 2.0));
        }
        return true;
    default:
        return false;
    }
}

} // namespace oddbgeo
