#pragma once
// Half line from a base point along a direction (parameter 0 and above).

#include <OdGe/OdGeLinearEnt3d.h>

class OdGeRay3d : public OdGeLinearEnt3d
{
public:
    OdGeRay3d();
    OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& direction);
    OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

    OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);

    OdGe::EntityId type() const override { return OdGe::kRay3d; }
};
