#include "GsDashPattern.h"

#include <cmath>

namespace odgi
{

namespace
{
// Below this pattern length in pixels dashes cannot be told apart.
constexpr double kShortestPattern = 3.0;
constexpr double kDotPixels = 1.0;

struct Run
{
    bool drawn = true;
    double length = 0.0;
};
} // namespace

PixelDashes pixelDashes(const std::vector<double>& dashes, double pixelsPerUnit)
{
    PixelDashes result;
    if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
        return result;
    std::vector<Run> runs;
    double total = 0.0;
    bool anyGap = false;
    for (double d : dashes)
    {
        if (!std::isfinite(d))
            return result;
        const bool drawn = d >= 0.0;
        const double length = d == 0.0 ? kDotPixels : std::fabs(d) * pixelsPerUnit;
        anyGap = anyGap || !drawn;
        total += length;
        if (!runs.empty() && runs.back().drawn == drawn)
            runs.back().length += length;
        else
            runs.push_back({drawn, length});
    }
    if (!anyGap || total < kShortestPattern)
        return result;
    if (runs.size() == 1)
        return result;
    double offset = 0.0;
    // A cycle that ends as it starts joins its two ends into one run.
    if (runs.size() > 1 && runs.front().drawn == runs.back().drawn)
    {
        runs.front().length += runs.back().length;
        offset += runs.back().length;
        runs.pop_back();
    }
    if (!runs.front().drawn)
    {
        offset -= runs.front().length;
        runs.push_back(runs.front());
        runs.erase(runs.begin());
    }
    offset = std::fmod(offset + total, total);
    for (const Run& run : runs)
        result.pattern << run.length;
    result.offset = offset;
    return result;
}

} // namespace odgi
