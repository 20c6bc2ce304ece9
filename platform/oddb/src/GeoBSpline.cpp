#include "GeoBSpline.h"

#include <algorithm>

namespace oddbgeo
{

std::vector<OdGePoint3d> clampedBSpline(const std::vector<OdGePoint3d>& controls, int degree,
                                        int samplesPerSpan)
{
    const int n = static_cast<int>(controls.size());
    if (n < 2)
        return controls;
    const int p = std::clamp(degree, 1, n - 1);
    // Knots 0 (p + 1 times), 1 ... n - p - 1, n - p (p + 1 times).
    std::vector<double> knots;
    for (int i = 0; i <= p; ++i)
        knots.push_back(0.0);
    for (int i = 1; i < n - p; ++i)
        knots.push_back(i);
    for (int i = 0; i <= p; ++i)
        knots.push_back(n - p);
    const double last = n - p;
    const int count = std::max(1, samplesPerSpan) * (n - 1);
    std::vector<OdGePoint3d> result;
    for (int s = 0; s <= count; ++s)
    {
        const double u = last * s / count;
        // Span index k with knots[k] <= u < knots[k + 1] (the last span holds u = last).
        int k = p;
        while (k < n - 1 && u >= knots[k + 1])
            ++k;
        std::vector<OdGePoint3d> d(controls.begin() + (k - p), controls.begin() + (k + 1));
        for (int r = 1; r <= p; ++r)
        {
            for (int j = p; j >= r; --j)
            {
                const int i = k - p + j;
                const double span = knots[i + p - r + 1] - knots[i];
                const double a = span > 0.0 ? (u - knots[i]) / span : 0.0;
                d[j] = d[j - 1] + (d[j] - d[j - 1]) * a;
            }
        }
        result.push_back(d[p]);
    }
    return result;
}

} // namespace oddbgeo
