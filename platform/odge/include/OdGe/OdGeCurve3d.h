#pragma once
// Base of the three-dimensional curves: evaluation by parameter and the nearest
// point to a given point. Bounded curves clamp to their ends.

#include <OdGe/OdGeEntity3d.h>
#include <OdGe/OdGePoint3d.h>

class OdGeCurve3d : public OdGeEntity3d
{
public:
    bool isKindOf(OdGe::EntityId kind) const override;

    virtual OdGePoint3d evalPoint(double param) const = 0;
    // Point of the curve nearest to point.
    virtual OdGePoint3d closestPointTo(const OdGePoint3d& point,
                                       const OdGeTol& tol = OdGeContext::gTol) const = 0;
    double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    OdGeCurve3d() = default;
};
