#pragma once
// Parameter, distance and nearest-point answers over a chain of straight segments;
// parameter i is point i.

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdResult.h>

#include <vector>

namespace oddbgeo
{

OdResult chainPointAtParam(const std::vector<OdGePoint3d>& pts, double param, OdGePoint3d& point);
OdResult chainParamAtPoint(const std::vector<OdGePoint3d>& pts, const OdGePoint3d& point,
                           double& param);
OdResult chainDistAtParam(const std::vector<OdGePoint3d>& pts, double param, double& dist);
OdResult chainParamAtDist(const std::vector<OdGePoint3d>& pts, double dist, double& param);
OdResult chainFirstDeriv(const std::vector<OdGePoint3d>& pts, double param, OdGeVector3d& deriv);
OdResult chainClosestPoint(const std::vector<OdGePoint3d>& pts, const OdGePoint3d& point,
                           OdGePoint3d& closest);

} // namespace oddbgeo
