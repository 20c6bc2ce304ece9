#include <OdDb/OdDb2dPolyline.h>

#include "GeoVertexPoints.h"

#include <OdDb/OdDbPolyline.h>

#include "GeoBSpline.h"
#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve, L"POLYLINE")

using namespace oddbgeo;

namespace
{
const OdChar* const kDb2dPolylineMarker = OdDb2dPolyline::kMarker;
const OdDbFieldDef kFollow{kDb2dPolylineMarker, 66, 1};
const OdDbFieldDef kDb2dPolylineElevation{kDb2dPolylineMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kDb2dPolylineThickness{kDb2dPolylineMarker, 39, 0.0};
const OdDbFieldDef kDb2dPolylineFlags{kDb2dPolylineMarker, 70, 0};
const OdDbFieldDef kDb2dPolylineStartWidth{kDb2dPolylineMarker, 40, 0.0};
const OdDbFieldDef kDb2dPolylineEndWidth{kDb2dPolylineMarker, 41, 0.0};
const OdDbFieldDef kCurveType{kDb2dPolylineMarker, 75, 0};
const OdDbFieldDef kDb2dPolylineNormal{kDb2dPolylineMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_db2dPolylineFields(kDb2dPolylineMarker, {kFollow, kDb2dPolylineElevation, kDb2dPolylineThickness, kDb2dPolylineFlags, kDb2dPolylineStartWidth,
                                        kDb2dPolylineEndWidth, kCurveType, kDb2dPolylineNormal});

constexpr OdInt64 kDb2dPolylineClosed = 1;
constexpr OdInt64 kCurveFit = 2;
constexpr OdInt64 kSplineFit = 4;
constexpr OdInt64 kQuadratic = 5;
constexpr OdInt64 kCubic = 6;

template <class Fn> void forEachVertex(const OdDbVertexOwner& owner, OdDb::OpenMode mode, Fn fn)
{
    for (const OdDbObjectId& id : owner.vertexIds())
    {
        OdDbObjectPtr object = id.openObject(mode);
        if (OdDb2dVertex* pVertex = dynamic_cast<OdDb2dVertex*>(object.get()))
            fn(*pVertex);
    }
}

} // namespace

OdDb2dPolyline::OdDb2dPolyline()
{
    appendSubclassMarker(kDb2dPolylineMarker);
}

OdDb::Poly2dType OdDb2dPolyline::polyType() const
{
    const OdInt64 flags = fieldInt(kDb2dPolylineFlags);
    if (flags & kSplineFit)
        return fieldInt(kCurveType) == kQuadratic ? OdDb::k2dQuadSplinePoly
                                                  : OdDb::k2dCubicSplinePoly;
    return (flags & kCurveFit) ? OdDb::k2dFitCurvePoly : OdDb::k2dSimplePoly;
}

void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type)
{
    OdInt64 flags = fieldInt(kDb2dPolylineFlags) & ~(kCurveFit | kSplineFit);
    if (type == OdDb::k2dFitCurvePoly)
        flags |= kCurveFit;
    if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly)
    {
        flags |= kSplineFit;
        setFieldInt(kCurveType, type == OdDb::k2dQuadSplinePoly ? kQuadratic : kCubic);
    }
    setFieldInt(kDb2dPolylineFlags, flags);
}

bool OdDb2dPolyline::isClosed() const
{
    return (fieldInt(kDb2dPolylineFlags) & kDb2dPolylineClosed) != 0;
}

void OdDb2dPolyline::makeClosed()
{
    setFieldInt(kDb2dPolylineFlags, fieldInt(kDb2dPolylineFlags) | kDb2dPolylineClosed);
}

void OdDb2dPolyline::makeOpen()
{
    setFieldInt(kDb2dPolylineFlags, fieldInt(kDb2dPolylineFlags) & ~kDb2dPolylineClosed);
}

double OdDb2dPolyline::elevation() const
{
    return fieldPoint(kDb2dPolylineElevation).z;
}

void OdDb2dPolyline::setElevation(double elevation)
{
    setFieldPoint(kDb2dPolylineElevation, OdGePoint3d(0.0, 0.0, elevation));
}

ODDBGEO_DEFINE_THICKNESS_NORMAL(OdDb2dPolyline, kDb2dPolylineThickness, kDb2dPolylineNormal)

double OdDb2dPolyline::defaultStartWidth() const
{
    return fieldReal(kDb2dPolylineStartWidth);
}

double OdDb2dPolyline::defaultEndWidth() const
{
    return fieldReal(kDb2dPolylineEndWidth);
}

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* pVertex)
{
    const OdDbObjectId id = appendVertexOf(this, pVertex);
    oddbgeo::ensureField(*this, kDb2dPolylineMarker, 66, 1);
    return id;
}

OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const
{
    const OdGePoint3d p = vertex.position();
    return ocsToWcs(normal(), OdGePoint3d(p.x, p.y, elevation()));
}

OdSmartPtr<OdDbPolyline> OdDb2dPolyline::toLightweight() const
{
    const bool spline =
        polyType() == OdDb::k2dQuadSplinePoly || polyType() == OdDb::k2dCubicSplinePoly;
    std::vector<OdDbPolyline::Vertex> vertices;
    const double startWidth = defaultStartWidth();
    const double endWidth = defaultEndWidth();
    forEachVertex(*this, OdDb::kForRead,
                  [&](OdDb2dVertex& v)
                  {
                      if (v.isErased())
                          return;
                      const OdDb::Vertex2dType type = v.vertexType();
                      if (spline ? type != OdDb::k2dSplineFitVertex
                                 : type == OdDb::k2dSplineCtlVertex)
                          return;
                      OdDbPolyline::Vertex out;
                      out.point.set(v.position().x, v.position().y);
                      out.bulge = v.bulge();
                      // A vertex without widths of its own takes the polyline's.
                      const bool own = v.findField(OdDb2dVertex::kMarker, 40) != nullptr ||
                                       v.findField(OdDb2dVertex::kMarker, 41) != nullptr;
                      out.startWidth = own ? v.startWidth() : startWidth;
                      out.endWidth = own ? v.endWidth() : endWidth;
                      out.hasWidths = out.startWidth != 0.0 || out.endWidth != 0.0;
                      vertices.push_back(out);
                  });
    OdDbPolylinePtr pl = OdDbPolylinePtr(new OdDbPolyline, kOdRxObjAttach);
    pl->setVertices(vertices);
    pl->setNormal(normal());
    pl->setElevation(elevation());
    pl->setThickness(thickness());
    pl->setClosed(isClosed());
    return pl;
}

OdResult OdDb2dPolyline::splineFit(OdDb::Poly2dType type, OdInt16 segments)
{
    if ((type != OdDb::k2dQuadSplinePoly && type != OdDb::k2dCubicSplinePoly) || segments < 1)
        return eInvalidInput;
    assertWriteEnabled();
    std::vector<OdGePoint3d> frame;
    std::vector<OdDbObjectId> kept;
    for (const OdDbObjectId& id : vertexIds())
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        OdDb2dVertex* pVertex = dynamic_cast<OdDb2dVertex*>(object.get());
        if (pVertex == nullptr)
            continue;
        const OdDb::Vertex2dType vertexType = pVertex->vertexType();
        if (vertexType == OdDb::k2dSplineFitVertex || vertexType == OdDb::k2dCurveFitVertex)
        {
            pVertex->erase();
            continue;
        }
        pVertex->setVertexType(OdDb::k2dSplineCtlVertex);
        frame.push_back(pVertex->position());
        kept.push_back(id);
    }
    if (isClosed() && frame.size() > 2)
        frame.push_back(frame.front());
    vertexIdsForUpdate() = kept;
    const int degree = type == OdDb::k2dQuadSplinePoly ? 2 : 3;
    for (const OdGePoint3d& p : clampedBSpline(frame, degree, segments))
    {
        OdDb2dVertexPtr fit = OdDb2dVertex::createObject();
        fit->setPosition(p);
        fit->setVertexType(OdDb::k2dSplineFitVertex);
        appendVertex(fit.get());
    }
    setPolyType(type);
    return eOk;
}

OdResult OdDb2dPolyline::getStartParam(double& param) const
{
    return toLightweight()->getStartParam(param);
}

OdResult OdDb2dPolyline::getEndParam(double& param) const
{
    return toLightweight()->getEndParam(param);
}

OdResult OdDb2dPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
    return toLightweight()->getPointAtParam(param, point);
}

OdResult OdDb2dPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return toLightweight()->getParamAtPoint(point, param);
}

OdResult OdDb2dPolyline::getDistAtParam(double param, double& dist) const
{
    return toLightweight()->getDistAtParam(param, dist);
}

OdResult OdDb2dPolyline::getParamAtDist(double dist, double& param) const
{
    return toLightweight()->getParamAtDist(dist, param);
}

OdResult OdDb2dPolyline::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    return toLightweight()->getFirstDeriv(param, deriv);
}

OdResult OdDb2dPolyline::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    return toLightweight()->getSecondDeriv(param, deriv);
}

OdResult OdDb2dPolyline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                           bool extend) const
{
    return toLightweight()->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

OdResult OdDb2dPolyline::getArea(double& area) const
{
    return toLightweight()->getArea(area);
}

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    const OdGeVector3d oldNormal = normal();
    const double oldElevation = elevation();
    const OdGeVector3d newNormal = (xform * oldNormal).normal();
    const OdGeVector3d x = ocsXAxis(oldNormal);
    const bool mirrored =
        (xform * x).crossProduct(xform * oldNormal.crossProduct(x)).dotProduct(newNormal) < 0.0;
    double newElevation = wcsToOcs(newNormal, xform * ocsToWcs(oldNormal, {0, 0, oldElevation})).z;
    forEachVertex(*this, OdDb::kForWrite,
                  [&](OdDb2dVertex& v)
                  {
                      const OdGePoint3d local = v.position();
                      OdGePoint3d world = ocsToWcs(oldNormal, {local.x, local.y, oldElevation});
                      const OdGePoint3d moved = wcsToOcs(newNormal, world.transformBy(xform));
                      newElevation = moved.z;
                      v.setPosition({moved.x, moved.y, moved.z});
                      v.setStartWidth(v.startWidth() * scale);
                      v.setEndWidth(v.endWidth() * scale);
                      if (mirrored)
                          v.setBulge(-v.bulge());
                  });
    setNormal(newNormal);
    setElevation(newElevation);
    setFieldReal(kDb2dPolylineStartWidth, defaultStartWidth() * scale);
    setFieldReal(kDb2dPolylineEndWidth, defaultEndWidth() * scale);
    notePartsMoved(xform);
    return eOk;
}

OdResult OdDb2dPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    return extentsThroughHook(
        this, extents, [this](OdGeExtents3d& box) { return toLightweight()->getGeomExtents(box); });
}

OdResult OdDb2dPolyline::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                        const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                        const OdGeMatrix3d& viewXform,
                                        OdGePoint3dArray& snapPoints) const
{
    return toLightweight()->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                           viewXform, snapPoints);
}

OdResult OdDb2dPolyline::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                       OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return intersectEntities(toLightweight().get(), pEntity, intType, points);
}

bool OdDb2dPolyline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    // Drawn as the lightweight polyline it converts to, like its extents.
    const OdSmartPtr<OdDbPolyline> pLight = toLightweight();
    return pLight.isNull() || pLight->subWorldDraw(pWd);
}
