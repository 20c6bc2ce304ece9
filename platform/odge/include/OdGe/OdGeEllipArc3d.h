#pragma once
// Elliptical arc in space (its shape: OdGeEllipArcFrame). length() of a full ellipse
// and closestPointTo go through the application's CTqGeExtension when one is
// registered.

#include <OdGe/OdGeCurve3d.h>
#include <OdGe/OdGeEllipArcFrame.h>

class OdGeEllipArc3d : public OdGeCurve3d,
                       public OdGeEllipArcFrame<OdGeEllipArc3d, OdGePoint3d, OdGeVector3d>
{
public:
    // Made as set() takes it; by default the unit circle in the XY plane.
    using OdGeEllipArcFrame::OdGeEllipArcFrame;

    OdGeEllipArc3d& setAngles(double startAng, double endAng);

    OdGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis).normal(); }

    OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
    OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
    double length() const;

    OdGePoint3d evalPoint(double param) const override
    {
        return OdGeEllipArcFrame::evalPoint(param);
    }
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
};
