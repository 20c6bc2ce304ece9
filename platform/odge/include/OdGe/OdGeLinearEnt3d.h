#pragma once
// Straight curve through a point along a direction, with a parameter interval:
// unbounded (line), from 0 (ray) or 0..1 (segment). Parameter t gives
// pointOnLine() + t * (direction vector as constructed).

#include <OdGe/OdGeCurve3d.h>

class OdGeLinearEnt3d : public OdGeCurve3d
{
public:
    bool isKindOf(OdGe::EntityId kind) const override;

    OdGePoint3d pointOnLine() const { return m_origin; }
    // Unit direction; a degenerate entity gives the zero vector.
    OdGeVector3d direction() const { return m_vector.normal(); }

    bool isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

    // The single point both entities pass through within tol; false for parallel,
    // skew or non-overlapping (bounded) entities.
    bool intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point,
                       const OdGeTol& tol = OdGeContext::gTol) const;

    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    // Parameter of the foot of point, clamped to the interval.
    double paramOf(const OdGePoint3d& point) const;

protected:
    OdGeLinearEnt3d(const OdGePoint3d& origin, const OdGeVector3d& vector, double lower,
                    double upper);
    void setLine(const OdGePoint3d& origin, const OdGeVector3d& vector);
    // Whether param lies in the interval, allowing tol in model distance.
    bool containsParam(double param, const OdGeTol& tol) const;

    OdGePoint3d m_origin;
    OdGeVector3d m_vector;
    double m_lower;
    double m_upper;
};
