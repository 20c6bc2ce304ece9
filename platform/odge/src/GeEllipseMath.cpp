/*
 * Puts angle ranges into a standard form and computes the length, perimeter and nearest point of
 * an ellipse in its own axes. The arc classes pass their angles through normalizeSweep before
 * storing them, so the ranges they hand to the other functions run forward and span at most one
 * turn. No state is kept between calls.
 */
#include "GeEllipseMath.h"

#include "GeAngles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace odge
{

namespace
{

// Abscissae and weights of the 10-point Gauss-Legendre rule on -1 .. 1 (positive half).
constexpr std::array<double, 5> kNodes = {0.1488743389816312, 0.4333953941292472,
                                          0.6794095682990244, 0.8650633666889845,
                                          0.9739065285171717};
constexpr std::array<double, 5> kWeights = {0.2955242247147529, 0.2692667193099963,
                                            0.2190863625159820, 0.1494513491505806,
                                            0.0666713443086881};

// Panels per full turn; enough for double precision on ordinary ellipses.
constexpr double kPanelsPerTurn = 128.0;
constexpr int kSamples = 64;
constexpr int kNewtonSteps = 50;
constexpr int kMaxSeriesTerms = 2000000;

// Magnitude of the derivative of (a cos t, b sin t), which integrated over t gives arc length.
double speed(double a, double b, double t)
{
    const double s = std::sin(t);
    const double c = std::cos(t);
    return std::sqrt(a * a * s * s + b * b * c * c);
}

double distanceSqrd(double a, double b, double t, double px, double py)
{
    const double dx = px - a * std::cos(t);
    const double dy = py - b * std::sin(t);
    return dx * dx + dy * dy;
}

} // namespace

void normalizeSweep(double& start, double& end)
{
    // The sweep has to be taken before start moves. From 270 to 90 degrees it is -180, which wraps
    // to 180, so end becomes 450 degrees.
    const double sweep = end - start;
    start = normalizedAngle(start);
    if (std::fabs(sweep) >= kTwoPi - 1e-12)
    {
        end = start + kTwoPi;
        return;
    }
    end = start + normalizedAngle(sweep);
}

bool sweepContains(double start, double end, double angle, double angleTol)
{
    if (end - start >= kTwoPi - 1e-12)
        return true;
    // An angle just before start wraps to an offset just under 2 pi, so the second test applies
    // the tolerance on that side.
    const double offset = normalizedAngle(angle - start);
    return offset <= end - start + angleTol || offset >= kTwoPi - angleTol;
}

double ellipseArcLength(double a, double b, double t0, double t1)
{
    const double sweep = t1 - t0;
    if (sweep <= 0.0)
        return 0.0;
    // A quarter turn gets 32 panels, and a tiny arc still gets one.
    const int panels = std::max(1, static_cast<int>(std::ceil(sweep / kTwoPi * kPanelsPerTurn)));
    const double h = sweep / panels;
    double total = 0.0;
    for (int i = 0; i < panels; ++i)
    {
        const double mid = t0 + (i + 0.5) * h;
        const double half = 0.5 * h;
        for (size_t k = 0; k < kNodes.size(); ++k)
            total += kWeights[k] *
                     (speed(a, b, mid - half * kNodes[k]) + speed(a, b, mid + half * kNodes[k]));
    }
    return total * 0.5 * h;
}

double ellipsePerimeter(double a, double b)
{
    a = std::fabs(a);
    b = std::fabs(b);
    if (a + b == 0.0)
        return 0.0;
    const double ratio = (a - b) / (a + b);
    const double h = ratio * ratio;
    double coefficient = 1.0; // binomial (1/2 over n)
    double power = 1.0;       // h^n
    double sum = 1.0;
    for (int n = 1; n < kMaxSeriesTerms; ++n)
    {
        // The first two coefficients are 1/2 and -1/8, giving terms h / 4 and h^2 / 64. A circle
        // has h = 0 and stops at once with 2 pi a; a flat ellipse has h = 1 and converges slowest.
        coefficient *= (1.5 - n) / n;
        power *= h;
        const double term = coefficient * coefficient * power;
        sum += term;
        if (term <= sum * 1e-17)
            break;
    }
    return std::numbers::pi * (a + b) * sum;
}

double ellipseClosestParam(double a, double b, double t0, double t1, double px, double py)
{
    const double sweep = t1 - t0;
    double best = t0;
    double bestDist = distanceSqrd(a, b, t0, px, py);
    // Newton alone could settle on a farthest point or the wrong local minimum, so it starts from
    // the best of 65 evenly spaced samples, both ends included.
    for (int i = 1; i <= kSamples; ++i)
    {
        const double t = t0 + sweep * i / kSamples;
        const double d = distanceSqrd(a, b, t, px, py);
        if (d < bestDist)
        {
            best = t;
            bestDist = d;
        }
    }
    // g(t) is half the derivative of the squared distance.
    double t = best;
    const double ab = a * a - b * b;
    for (int step = 0; step < kNewtonSteps; ++step)
    {
        const double s = std::sin(t);
        const double c = std::cos(t);
        const double g = ab * s * c - a * px * s + b * py * c;
        const double dg = ab * (c * c - s * s) - a * px * c - b * py * s;
        // At the centre of a circle g and dg are both 0, and the step would divide zero by zero.
        if (dg == 0.0)
            break;
        const double next = std::clamp(t - g / dg, t0, t1);
        if (std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t)))
        {
            t = next;
            break;
        }
        t = next;
    }
    // If Newton ended on a farther point than the best sample, the sample is returned.
    return distanceSqrd(a, b, t, px, py) <= bestDist ? t : best;
}

} // namespace odge
