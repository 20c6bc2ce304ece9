#pragma once
// Straight segment between two points; parameter 0 at the start, 1 at the end.

#include <OdGe/OdGeLinearEnt3d.h>

class OdGeLineSeg3d : public OdGeLinearEnt3d
{
public:
    OdGeLineSeg3d();
    OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end);

    OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end);

    OdGePoint3d startPoint() const { return m_origin; }
    OdGePoint3d endPoint() const { return m_origin + m_vector; }
    OdGePoint3d midPoint() const { return m_origin + m_vector * 0.5; }
    double length() const { return m_vector.length(); }

    OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
};
