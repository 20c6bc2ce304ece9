#pragma once
// Base of the geometry library's curve objects. Callers that receive a curve through
// a base pointer (extents, closest-point queries) ask type()/isKindOf() for its kind.

namespace OdGe
{
enum EntityId
{
    kEntity3d,
    kCurve3d,
    kLinearEnt3d,
    kLine3d,
    kLineSeg3d,
    kRay3d,
    kCircArc3d,
    kEllipArc3d,
    kPolyline3d,
    kCircArc2d,
    kEllipArc2d
};
} // namespace OdGe

class OdGeEntity3d
{
public:
    virtual ~OdGeEntity3d();

    virtual OdGe::EntityId type() const = 0;
    // True for the own kind and for every base kind (a segment is a linear entity).
    virtual bool isKindOf(OdGe::EntityId kind) const;

protected:
    OdGeEntity3d() = default;
    OdGeEntity3d(const OdGeEntity3d&) = default;
    OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
