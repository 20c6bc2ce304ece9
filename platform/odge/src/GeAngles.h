#pragma once
// Angle helpers shared by the vector classes.

#include <cmath>
#include <numbers>

namespace odge
{

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Brings an angle into 0 <= a < 2 pi.
inline double normalizedAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

} // namespace odge
