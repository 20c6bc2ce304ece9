#include "GeoPointChain.h"

#include <OdGe/OdGeLineSeg3d.h>
#include <OdGe/OdGePolyline3d.h>

#include <algorithm>

namespace oddbgeo
{

namespace
{

// Calls fn(index, fraction) with the segment the parameter falls on (the one from
// point index) and how far along it; eInvalidInput when the chain has no segment or
// the parameter is off it.
template <class Fn> OdResult atSpot(const std::vector<OdGePoint3d>& pts, double param, Fn fn)
{
    const size_t count = pts.size();
    if (count < 2 || param < -1e-12 || param > double(count - 1) + 1e-12)
        return eInvalidInput;
    param = std::clamp(param, 0.0, double(count - 1));
    const size_t index = std::min(static_cast<size_t>(param), count - 2);
    fn(index, param - double(index));
    return eOk;
}

} // namespace

OdResult chainPointAtParam(const std::vector<OdGePoint3d>& pts, double param, OdGePoint3d& point)
{
    return atSpot(pts, param,
                  [&](size_t index, double fraction)
                  { point = pts[index] + (pts[index + 1] - pts[index]) * fraction; });
}

OdResult chainParamAtPoint(const std::vector<OdGePoint3d>& pts, const OdGePoint3d& point,
                           double& param)
{
    for (size_t i = 0; i + 1 < pts.size(); ++i)
    {
        const OdGeLineSeg3d segment(pts[i], pts[i + 1]);
        if (segment.isOn(point, OdGeTol(1e-9 * (1.0 + point.asVector().length()))))
        {
            param = double(i) + segment.paramOf(point);
            return eOk;
        }
    }
    return eInvalidInput;
}

OdResult chainDistAtParam(const std::vector<OdGePoint3d>& pts, double param, double& dist)
{
    return atSpot(pts, param,
                  [&](size_t index, double fraction)
                  {
                      dist = 0.0;
                      for (size_t i = 0; i < index; ++i)
                          dist += pts[i].distanceTo(pts[i + 1]);
                      dist += pts[index].distanceTo(pts[index + 1]) * fraction;
                  });
}

OdResult chainParamAtDist(const std::vector<OdGePoint3d>& pts, double dist, double& param)
{
    if (pts.size() < 2 || dist < 0.0)
        return eInvalidInput;
    double walked = 0.0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
    {
        const double len = pts[i].distanceTo(pts[i + 1]);
        if (dist <= walked + len || i + 2 == pts.size())
        {
            if (dist > walked + len + 1e-9 * (1.0 + walked + len))
                return eInvalidInput;
            param = double(i) + (len > 0.0 ? std::min(1.0, (dist - walked) / len) : 0.0);
            return eOk;
        }
        walked += len;
    }
    return eInvalidInput;
}

OdResult chainFirstDeriv(const std::vector<OdGePoint3d>& pts, double param, OdGeVector3d& deriv)
{
    return atSpot(pts, param, [&](size_t index, double) { deriv = pts[index + 1] - pts[index]; });
}

OdResult chainClosestPoint(const std::vector<OdGePoint3d>& pts, const OdGePoint3d& point,
                           OdGePoint3d& closest)
{
    if (pts.empty())
        return eInvalidInput;
    closest = OdGePolyline3d(pts).closestPointTo(point);
    return eOk;
}

} // namespace oddbgeo
