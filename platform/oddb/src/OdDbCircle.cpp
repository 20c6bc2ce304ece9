#include <OdDb/OdDbCircle.h>

#include "GeoCircleFields.h"
#include "GeoExtentsHook.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, L"CIRCLE")

using namespace oddbgeo;

double OdDbCircle::circumference() const
{
    return kTwoPi * radius();
}

void OdDbCircle::getSweep(double& start, double& end) const
{
    start = 0.0;
    end = kTwoPi;
}

bool OdDbCircle::reachesAngle(double) const
{
    return true;
}

OdResult OdDbCircle::getArea(double& area) const
{
    area = kPi * radius() * radius();
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box) { return sweepExtents(box); });
}

OdResult OdDbCircle::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const CircleFrame frame(*this);
    gripPoints.append(frame.center);
    for (int i = 0; i < 4; ++i)
        gripPoints.append(frame.at(i * kPi / 2.0));
    return eOk;
}

bool OdDbCircle::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const CircleFrame frame(*this);
    oddbgi::drawWithThickness(pWd, thickness(), frame.normal,
                              [&](OdGiWorldGeometry& g)
                              { g.circle(frame.center, frame.radius, frame.normal); });
    return true;
}
