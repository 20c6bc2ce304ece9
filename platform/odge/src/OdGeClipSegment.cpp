/*
 * Clips the segment a + t d to a box by narrowing t0 .. t1 one side at a time. The caller supplies
 * the starting range, which may be changed even when the result is false.
 */
#include <OdGe/OdGeClipSegment.h>

#include <algorithm>

bool odgeClipSegment(const OdGePoint2d& a, const OdGeVector2d& d, const OdGePoint2d& low,
                     const OdGePoint2d& high, double& t0, double& t1)
{
    const double p[4] = {-d.x, d.x, -d.y, d.y};
    const double q[4] = {a.x - low.x, high.x - a.x, a.y - low.y, high.y - a.y};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        // Negative p means entering: from x = -5 with d.x = 10 and low.x = 0, t0 rises to 0.5.
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}
