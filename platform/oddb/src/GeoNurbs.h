#pragma once
// Evaluation of the curves a SPLINE stores: a NURBS curve from its degree, knots,
// control points and weights (de Boor's algorithm on homogeneous points), and a
// smooth curve through fit points alone (centripetal Catmull-Rom), for drawing.

#include <OdGe/OdGePoint3d.h>

#include <cstddef>
#include <vector>

namespace oddbgeo
{

struct NurbsData
{
    int degree = 3;
    std::vector<double> knots;
    std::vector<OdGePoint3d> controls;
    std::vector<double> weights; // empty, or one positive weight per control point

    // Knot count = controls + degree + 1, knots not decreasing and a span to draw.
    bool isValid() const;
    double startParam() const { return knots[std::size_t(degree)]; }
    double endParam() const { return knots[controls.size()]; }
};

// The point at parameter u, clamped to the curve's range; data must be valid.
OdGePoint3d nurbsPoint(const NurbsData& curve, double u);

// Points along the curve: samplesPerSpan steps in each knot span with length; empty
// when the data are not valid.
std::vector<OdGePoint3d> nurbsPoints(const NurbsData& curve, int samplesPerSpan);

// A curve through every fit point (closed: back to the first), samplesPerSpan steps
// between neighbours; fewer than two points give them unchanged.
std::vector<OdGePoint3d> fitPointCurve(const std::vector<OdGePoint3d>& fits, bool closed,
                                       int samplesPerSpan);

} // namespace oddbgeo
