#pragma once
// Unbounded straight line (through two points or a point and a direction).

#include <OdGe/OdGeLinearEnt3d.h>

class OdGeLine3d : public OdGeLinearEnt3d
{
public:
    OdGeLine3d();
    OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction);
    OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

    OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
    OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

    OdGe::EntityId type() const override { return OdGe::kLine3d; }
};
