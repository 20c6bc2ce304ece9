#pragma once
// Numerics shared by the arc classes and the geometry hook's base defaults, on the
// ellipse x = a cos t, y = b sin t in its own coordinates (a circle is a = b).

namespace odge
{

// Brings an arc's end angle to start < end <= start + 2 pi; a sweep of 2 pi or more
// (within a rounding error) is a full turn, and the start moves into 0 .. 2 pi.
void normalizeSweep(double& start, double& end);

// Whether angle (any turn) lies within start .. end, allowing angleTol radians.
bool sweepContains(double start, double end, double angle, double angleTol);

// Length of the arc from t0 to t1 (t0 <= t1), by composite Gauss-Legendre quadrature.
double ellipseArcLength(double a, double b, double t0, double t1);

// Perimeter of the whole ellipse: pi (a + b) times the series in h = ((a - b) / (a + b))^2
// with the squared binomial coefficients of 1/2, summed until it stops changing.
double ellipsePerimeter(double a, double b);

// Parameter in t0 .. t1 of the arc point nearest to (px, py): the best of a set of
// samples refined by Newton iteration on the distance derivative, or an end.
double ellipseClosestParam(double a, double b, double t0, double t1, double px, double py);

} // namespace odge
