#include <OdDb/OdDb3dPolyline.h>

#include "GeoPointChain.h"
#include "GeoVertexPoints.h"


#include "GeoExtentsHook.h"
#include "GiDrawUtil.h"

#include <algorithm>
#include <cmath>

ODDB_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve, L"POLYLINE")

namespace
{
const OdChar* const kDb3dPolylineMarker = OdDb3dPolyline::kMarker;
const OdDbFieldDef kDb3dPolylineFlags{kDb3dPolylineMarker, 70, 8};
const OdDbFieldTable s_db3dPolylineFields(kDb3dPolylineMarker, {{kDb3dPolylineMarker, 66, 1}, {kDb3dPolylineMarker, 10, 0.0, 0.0, 0.0}, kDb3dPolylineFlags});
constexpr OdInt64 kDb3dPolylineClosed = 1;

} // namespace

OdDb3dPolyline::OdDb3dPolyline()
{
    appendSubclassMarker(kDb3dPolylineMarker);
}

bool OdDb3dPolyline::isClosed() const
{
    return (fieldInt(kDb3dPolylineFlags) & kDb3dPolylineClosed) != 0;
}

void OdDb3dPolyline::makeClosed()
{
    setFieldInt(kDb3dPolylineFlags, fieldInt(kDb3dPolylineFlags) | kDb3dPolylineClosed);
}

void OdDb3dPolyline::makeOpen()
{
    setFieldInt(kDb3dPolylineFlags, fieldInt(kDb3dPolylineFlags) & ~kDb3dPolylineClosed);
}

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* pVertex)
{
    const OdDbObjectId id = appendVertexOf(this, pVertex);
    oddbgeo::ensureField(*this, kDb3dPolylineMarker, 66, 1);
    oddbgeo::ensureField(*this, kDb3dPolylineMarker, 70, 8);
    oddbgeo::ensureField(*pVertex, OdDb3dPolylineVertex::kMarker, 70, 32);
    return id;
}

std::vector<OdGePoint3d> OdDb3dPolyline::points() const
{
    std::vector<OdGePoint3d> result;
    for (const OdDbObjectId& id : vertexIds())
    {
        OdDbObjectPtr object = id.openObject();
        if (const auto* pVertex = dynamic_cast<const OdDb3dPolylineVertex*>(object.get()))
            result.push_back(pVertex->position());
    }
    if (isClosed() && result.size() > 1)
        result.push_back(result.front());
    return result;
}

OdResult OdDb3dPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return points().empty() ? eInvalidInput : eOk;
}

OdResult OdDb3dPolyline::getEndParam(double& param) const
{
    const size_t count = points().size();
    if (count == 0)
        return eInvalidInput;
    param = double(count - 1);
    return eOk;
}

OdResult OdDb3dPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
    return oddbgeo::chainPointAtParam(points(), param, point);
}

OdResult OdDb3dPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return oddbgeo::chainParamAtPoint(points(), point, param);
}

OdResult OdDb3dPolyline::getDistAtParam(double param, double& dist) const
{
    return oddbgeo::chainDistAtParam(points(), param, dist);
}

OdResult OdDb3dPolyline::getParamAtDist(double dist, double& param) const
{
    return oddbgeo::chainParamAtDist(points(), dist, param);
}

OdResult OdDb3dPolyline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    return oddbgeo::chainFirstDeriv(points(), param, deriv);
}

OdResult OdDb3dPolyline::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    double start = 0.0;
    double end = 0.0;
    if (getStartParam(start) != eOk || getEndParam(end) != eOk || param < start || param > end)
        return eInvalidInput;
    deriv = OdGeVector3d::kIdentity;
    return eOk;
}

OdResult OdDb3dPolyline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                           bool) const
{
    return oddbgeo::chainClosestPoint(points(), givenPoint, pointOnCurve);
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (const OdDbObjectId& id : vertexIds())
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (auto* pVertex = dynamic_cast<OdDb3dPolylineVertex*>(object.get()))
            pVertex->transformBy(xform);
    }
    notePartsMoved(xform);
    return eOk;
}

OdResult OdDb3dPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           box = OdGeExtents3d();
                                           for (const OdGePoint3d& p : points())
                                               box.addPoint(p);
                                           return box.isValidExtents() ? eOk : eInvalidExtents;
                                       });
}

OdResult OdDb3dPolyline::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                        const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                        const OdGeMatrix3d& viewXform,
                                        OdGePoint3dArray& snapPoints) const
{
    const std::vector<OdGePoint3d> pts = points();
    switch (osnapMode)
    {
    case OdDb::kOsModeEnd:
        for (const OdGePoint3d& p : pts)
        {
            if (!snapPoints.contains(p))
                snapPoints.append(p);
        }
        return eOk;
    case OdDb::kOsModeMid:
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            snapPoints.append(pts[i] + (pts[i + 1] - pts[i]) * 0.5);
        return eOk;
    default:
        return OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                         viewXform, snapPoints);
    }
}

bool OdDb3dPolyline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    std::vector<OdGePoint3d> pts = points();
    if (isClosed() && pts.size() > 2)
        pts.push_back(pts.front());
    pWd->geometry().polyline(OdInt32(pts.size()), pts.data(), nullptr, -1);
    return true;
}
