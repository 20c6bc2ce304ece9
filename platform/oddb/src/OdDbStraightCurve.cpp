/*
 * Treats the parameter of a straight curve as its length, so distance 5 is parameter 5, with no
 * bend and no enclosed area.
 */
#include <OdDb/OdDbStraightCurve.h>

OdResult OdDbStraightCurve::getDistAtParam(double param, double& dist) const
{
    dist = param;
    return eOk;
}

OdResult OdDbStraightCurve::getParamAtDist(double dist, double& param) const
{
    param = dist;
    return eOk;
}

OdResult OdDbStraightCurve::getSecondDeriv(double, OdGeVector3d& deriv) const
{
    deriv = OdGeVector3d::kIdentity;
    return eOk;
}

OdResult OdDbStraightCurve::getArea(double& area) const
{
    area = 0.0;
    return eOk;
}
