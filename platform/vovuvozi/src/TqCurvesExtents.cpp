// The kernel's curve extents: classification of database objects, the boxes of arcs,
// ellipses, lines and splines, and the explosion of polylines into segments.

#include <Tq/TqCurvesHelper.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbSpline.h>
#include <OdDb/OdDbXline.h>
#include <OdGe/OdGeEllipArc3d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
struct CurvesKindRow
{
    OdRxClass* (*desc)();
    int kind;
};
const CurvesKindRow kCurvesKindRows[] = {
    {&OdDbLine::desc, 2},     {&OdDbXline::desc, 3},           {&OdDbRay::desc, 4},
    {&OdDbArc::desc, 5},      {&OdDbCircle::desc, 6},          {&OdDbEllipse::desc, 7},
    {&OdDbPolyline::desc, 8}, {&OdDb2dPolyline::desc, 9},      {&OdDb3dPolyline::desc, 10},
    {&OdDbSpline::desc, 11},  {&OdDbBlockReference::desc, 28},
};

// Whether the angle lies on the sweep that starts at start.
bool curvesOnSweep(double angle, double start, double sweep)
{
    const double twoPi = 2.0 * std::numbers::pi;
    double offset = std::fmod(angle - start, twoPi);
    if (offset < 0.0)
        offset += twoPi;
    return offset <= sweep + 1e-12;
}

// The box of centre + a cos t u + b sin t v over [start, end]: the ends and, per
// axis, the parameters where that coordinate turns.
bool curvesConicExtents(const OdGePoint3d& centre, const OdGeVector3d& u, const OdGeVector3d& v,
                        double a, double b, double start, double end, OdGeExtents3d& extents)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(start) || !std::isfinite(end))
        return false;
    const auto at = [&](double t)
    { return centre + u * (a * std::cos(t)) + v * (b * std::sin(t)); };
    const double sweep = end - start;
    extents.addPoint(at(start));
    extents.addPoint(at(end));
    const double us[3] = {u.x, u.y, u.z};
    const double vs[3] = {v.x, v.y, v.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const double turn = std::atan2(b * vs[axis], a * us[axis]);
        for (const double t : {turn, turn + std::numbers::pi})
        {
            if (curvesOnSweep(t, start, sweep))
                extents.addPoint(at(t));
        }
    }
    return true;
}
} // namespace

namespace TqCurvesHelper
{
int GetDbObjectType(const OdDbObject* pObject, int typeGroup, void*, bool)
{
    if (pObject == nullptr || typeGroup != 2)
        return 0;
    for (const CurvesKindRow& row : kCurvesKindRows)
    {
        if (pObject->isKindOf(row.desc()))
            return row.kind;
    }
    return 0;
}

bool GetGeObjectExtents(const OdGeCircArc3d& arc, OdGeExtents3d& extents, bool)
{
    const OdGeVector3d u = arc.refVec();
    const OdGeVector3d v = arc.normal().crossProduct(u);
    return curvesConicExtents(arc.center(), u, v, arc.radius(), arc.radius(), arc.startAng(),
                              arc.endAng(), extents);
}

bool GetGeObjectExtents(const OdGeEllipArc3d& arc, OdGeExtents3d& extents, bool)
{
    return curvesConicExtents(arc.center(), arc.majorAxis(), arc.minorAxis(), arc.majorRadius(),
                              arc.minorRadius(), arc.startAng(), arc.endAng(), extents);
}

bool GetGeObjectExtents(const OdGeLineSeg3d& line, OdGeExtents3d& extents, bool)
{
    extents.addPoint(line.startPoint());
    extents.addPoint(line.endPoint());
    return true;
}

OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents)
{
    if (!extents.isValidExtents())
        return tol;
    double size = 1.0;
    for (const OdGePoint3d& p : {extents.minPoint(), extents.maxPoint()})
        size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return OdGeTol(tol.equalPoint() * size, tol.equalVector());
}

bool ExplodePolylineToGeCurves(const OdDbEntity* pPolyline, OdArray<GePolylineSegment3d>& segments,
                               const OdGeTol&, void*, int, void*, void*)
{
    segments.clear();
    OdSmartPtr<OdDbPolyline> lightweight;
    const OdDbPolyline* pLight = nullptr;
    if (const auto* p = dynamic_cast<const OdDbPolyline*>(pPolyline))
        pLight = p;
    else if (const auto* p2d = dynamic_cast<const OdDb2dPolyline*>(pPolyline))
    {
        lightweight = p2d->toLightweight();
        pLight = lightweight.get();
    }
    if (pLight != nullptr)
    {
        const unsigned count = pLight->numVerts();
        const unsigned last = pLight->isClosed() ? count : (count > 0 ? count - 1 : 0);
        for (unsigned i = 0; i < last; ++i)
        {
            GePolylineSegment3d segment;
            segment.bulge = pLight->getBulgeAt(i);
            if (pLight->segType(i) == OdDbPolyline::kArc &&
                pLight->getArcSegAt(i, segment.arc) == eOk)
                segment.kind = 0;
            else if (pLight->segType(i) == OdDbPolyline::kLine &&
                     pLight->getLineSegAt(i, segment.line) == eOk)
                segment.kind = 1;
            segments.push_back(segment);
        }
        return true;
    }
    const auto* p3d = dynamic_cast<const OdDb3dPolyline*>(pPolyline);
    if (p3d == nullptr)
        return false;
    double start = 0.0;
    double end = 0.0;
    if (p3d->getStartParam(start) != eOk || p3d->getEndParam(end) != eOk)
        return false;
    OdGePoint3d from;
    if (p3d->getPointAtParam(start, from) != eOk)
        return false;
    for (double param = start + 1.0; param <= end + 1e-9; param += 1.0)
    {
        OdGePoint3d to;
        if (p3d->getPointAtParam(param, to) != eOk)
            return false;
        GePolylineSegment3d segment;
        segment.kind = from == to ? 2 : 1;
        segment.line = OdGeLineSeg3d(from, to);
        segments.push_back(segment);
        from = to;
    }
    return true;
}

bool CreateSislObjectFromDbObject(const OdDbSpline* pSpline, SislCurve*& pCurve, bool)
{
    pCurve = nullptr;
    if (pSpline == nullptr)
        return false;
    std::vector<OdGePoint3d> points = pSpline->chain();
    if (points.empty())
        return false;
    pCurve = new SislCurve{std::move(points)};
    return true;
}

void FreeSislObject(SislCurve* pCurve)
{
    delete pCurve;
}

bool GetSislObjectExtents(const SislCurve* pCurve, OdGeExtents3d& extents, bool)
{
    if (pCurve == nullptr)
        return false;
    for (const OdGePoint3d& point : pCurve->points)
        extents.addPoint(point);
    return true;
}
} // namespace TqCurvesHelper
