#include <OdDb/OdDbPoint.h>

#include <OdDb/OdDbDatabase.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoEntityUtil.h"
#include "GeoPointFigure.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, L"POINT")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kPointPosition{OdDbPoint::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kPointThickness{OdDbPoint::kMarker, 39, 0.0};
const OdDbFieldDef kPointNormal{OdDbPoint::kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kPointRotation{OdDbPoint::kMarker, 50, 0.0};
const OdDbFieldTable s_pointFields(OdDbPoint::kMarker, {kPointPosition, kPointThickness, kPointNormal, kPointRotation});
} // namespace

OdDbPoint::OdDbPoint()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbPoint::position() const
{
    return fieldPoint(kPointPosition);
}

void OdDbPoint::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPointPosition, position);
}

ODDBGEO_DEFINE_THICKNESS_NORMAL(OdDbPoint, kPointThickness, kPointNormal)

double OdDbPoint::ecsRotation() const
{
    return toRadians(fieldReal(kPointRotation));
}

void OdDbPoint::setEcsRotation(double rotation)
{
    setFieldReal(kPointRotation, toDegrees(rotation));
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d p = position();
    setPosition(p.transformBy(xform));
    const OdGeVector3d n = xform * normal();
    if (!n.isZeroLength())
        setNormal(n);
    return eOk;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    extents.addPoint(position());
    addThickness(extents, thickness(), normal());
    return eOk;
}

OdResult OdDbPoint::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(position());
    return eOk;
}

OdResult OdDbPoint::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                   const OdGePoint3d&, const OdGeMatrix3d&,
                                   OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeNode)
        snapPoints.append(position());
    return eOk;
}

namespace
{
// Point size when PDSIZE asks for a share of the view: the view is taken as the
// drawing's extents (its limits before extents are known).
double pointSize(const OdDbDatabase* database)
{
    const double pdsize = database != nullptr ? database->getPDSIZE() : 0.0;
    if (pdsize > 0.0)
        return pdsize;
    const double percent = pdsize < 0.0 ? -pdsize : 5.0;
    double height = 0.0;
    if (database != nullptr)
    {
        const OdGePoint3d low = database->getEXTMIN();
        const OdGePoint3d high = database->getEXTMAX();
        height = high.y - low.y;
        if (!(height > 0.0) || height > 1e19)
            height = database->getLIMMAX().y - database->getLIMMIN().y;
    }
    return height > 0.0 ? height * percent / 100.0 : 0.0;
}
} // namespace

// PDMODE: 0 a dot, 1 nothing, 2 a cross, 3 an X, 4 a tick upwards; plus 32 a circle
// and 64 a square around it; the figure lies in the plane of the point's normal.
bool OdDbPoint::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const OdDbDatabase* database = this->database();
    const int mode = database != nullptr ? database->getPDMODE() : 0;
    const std::vector<std::vector<OdGePoint2d>> figure = oddbgeo::pointFigure(mode, pointSize(database));
    const OdGePoint3d at = position();
    OdGiWorldGeometry& geometry = pWd->geometry();
    if ((mode & 7) == 0)
        geometry.polyline(1, &at, nullptr, -1);
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal());
    for (const std::vector<OdGePoint2d>& line : figure)
    {
        std::vector<OdGePoint3d> points;
        for (const OdGePoint2d& p : line)
            points.push_back(at + toWorld * OdGeVector3d(p.x, p.y, 0.0));
        geometry.polyline(OdInt32(points.size()), points.data(), nullptr, -1);
    }
    return true;
}
