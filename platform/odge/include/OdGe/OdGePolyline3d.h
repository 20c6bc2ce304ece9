#pragma once
// Chain of straight segments through its vertices (the fit points). Parameter i
// is vertex i; between vertices it runs linearly along the segment.

#include <OdGe/OdGeCurve3d.h>

#include <cstddef>
#include <vector>

class OdGePolyline3d : public OdGeCurve3d
{
public:
    OdGePolyline3d() = default;
    explicit OdGePolyline3d(std::vector<OdGePoint3d> points);

    OdGePolyline3d& setFitPoints(std::vector<OdGePoint3d> points);
    int numFitPoints() const { return static_cast<int>(m_points.size()); }
    OdGePoint3d fitPointAt(int index) const { return m_points.at(static_cast<std::size_t>(index)); }

    double length() const;
    // Parameter clamped to 0 .. numFitPoints() - 1; an empty polyline raises
    // OdError(eInvalidInput).
    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGe::EntityId type() const override { return OdGe::kPolyline3d; }

private:
    std::vector<OdGePoint3d> m_points;
};
