// Polylines of the drawing fitted to a smooth curve and back: a cardinal spline through
// the polyline's points computed here (its points become fit vertices of an old-style
// 2D polyline), a cubic B-spline fitted by the CAD library, and the removal of a fit.

#include "api/TqAPIImpl.h"

#include <Tq/TqResultCodes.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbPolyline.h>
#include <OdGe/OdGeContext.h>
#include <OdGe/OdGePoint2d.h>
#include <OdRoot/OdError.h>

#include <cmath>
#include <vector>

namespace
{

using CurveFitPoints = std::vector<OdGePoint2d>;

// Step of the curve parameter per mode; modes outside the table take 0.05.
double curveFitStep(int mode)
{
    static const double kSteps[] = {0.01, 0.02, 0.04, 0.05, 0.1, 0.2, 0.5};
    return mode >= 0 && mode < static_cast<int>(std::size(kSteps)) ? kSteps[mode] : 0.05;
}

bool curveFitIsGenerated(OdDb::Vertex2dType type)
{
    return type == OdDb::k2dSplineFitVertex || type == OdDb::k2dCurveFitVertex;
}

// The common steps: the drawing, the name, the undo record where asked for, the object
// open for writing. Gives 5100 or the result to hand back.
int curveFitOpen(CTqAPIImpl& api, const unsigned long* name, bool undo, OdDbObjectPtr& object)
{
    if (api.GetTqDatabase() == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    const int converted = CTqAPI::GetObjectId(id, name);
    if (converted != tqres::kOk)
        return converted;
    if (id.isNull())
        return tqres::kFailed;
    if (undo)
        api.StartUndo();
    object = id.openObject(OdDb::kForWrite);
    return object.isNull() ? tqres::kFailed : tqres::kOk;
}

// Calls visit with every vertex of the polyline that is not erased, open for writing.
template <class Visit>
void curveFitEachVertex(const OdDb2dPolyline& poly, Visit visit)
{
    for (const OdDbObjectId& id : poly.vertexIds())
    {
        if (id.isNull() || id.isErased())
            continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        if (OdDb2dVertex* vertex = dynamic_cast<OdDb2dVertex*>(object.get()))
            visit(*vertex);
    }
}

// How many points a fit would start from: the vertices that are not generated.
int curveFitSourceCount(const OdDb2dPolyline& poly)
{
    int count = 0;
    for (const OdDbObjectId& id : poly.vertexIds())
    {
        if (id.isNull() || id.isErased())
            continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        const OdDb2dVertex* vertex = dynamic_cast<const OdDb2dVertex*>(object.get());
        if (vertex != nullptr && !curveFitIsGenerated(vertex->vertexType()))
            ++count;
    }
    return count;
}

// Appends a point of the polyline to the working list: placeholders lead a closed
// list, an open list has its first point twice.
void curveFitAppend(CurveFitPoints& points, const OdGePoint2d& point, bool closed)
{
    const bool firstOfOpen = !closed && points.empty();
    points.push_back(point);
    if (firstOfOpen)
        points.push_back(point);
}

// Erases the generated vertices of an old-style polyline, makes the others plain
// vertices and the polyline simple; the kept points go to the working list.
CurveFitPoints curveFitFromOldStyle(OdDb2dPolyline& poly)
{
    const bool closed = poly.isClosed();
    CurveFitPoints points;
    if (closed)
        points.assign(2, OdGePoint2d(0.0, 0.0));
    curveFitEachVertex(poly,
                       [&](OdDb2dVertex& vertex)
                       {
                           if (curveFitIsGenerated(vertex.vertexType()))
                           {
                               vertex.erase();
                               return;
                           }
                           vertex.setVertexType(OdDb::k2dVertex);
                           const OdGePoint3d position = vertex.position();
                           curveFitAppend(points, OdGePoint2d(position.x, position.y), closed);
                       });
    if (!closed)
        points.push_back(points.back());
    poly.setPolyType(OdDb::k2dSimplePoly);
    return points;
}

CurveFitPoints curveFitFromLightweight(const OdDbPolyline& light)
{
    const bool closed = light.isClosed();
    CurveFitPoints points;
    if (closed)
        points.assign(2, OdGePoint2d(0.0, 0.0));
    for (const OdDbPolyline::Vertex& vertex : light.vertices())
        curveFitAppend(points, vertex.point, closed);
    if (!closed)
        points.push_back(points.back());
    return points;
}

// A previous segment much longer than the current one would make the curve overshoot:
// its tension is lowered. Two zero lengths (not a number) keep the tension.
double curveFitSegmentTension(double previous, double current, double tension)
{
    const double ratio = previous / current;
    if (ratio > 10.0)
        return 0.1 * tension;
    if (ratio > 5.0)
        return 0.25 * tension;
    if (ratio > 2.0)
        return 0.5 * tension;
    return tension;
}

// The cardinal spline through the working list, sampled with step; every segment runs
// from points[i + 1] to points[i + 2], its end point closes the list.
CurveFitPoints curveFitSample(const CurveFitPoints& points, double step, double tension)
{
    CurveFitPoints out;
    const size_t n = points.size();
    size_t i = 0;
    for (; i + 3 < n; ++i)
    {
        const OdGePoint2d& p0 = points[i];
        const OdGePoint2d& p1 = points[i + 1];
        const OdGePoint2d& p2 = points[i + 2];
        const OdGePoint2d& p3 = points[i + 3];
        const double s = curveFitSegmentTension(p0.distanceTo(p1), p1.distanceTo(p2), tension);
        for (double t = 0.0; t < 1.0; t += step)
        {
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double w0 = -s * t + 2.0 * s * t2 - s * t3;
            const double w1 = 1.0 + (s - 3.0) * t2 + (2.0 - s) * t3;
            const double w2 = s * t + (3.0 - 2.0 * s) * t2 + (s - 2.0) * t3;
            const double w3 = -s * t2 + s * t3;
            out.emplace_back(p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3,
                             p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3);
        }
    }
    out.push_back(points[i + 1]);
    return out;
}

// Appends one fit vertex at point; false when the polyline does not take it.
bool curveFitWriteVertex(OdDb2dPolyline& poly, const OdGePoint2d& point)
{
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(point.x, point.y, 0.0));
    vertex->setVertexType(OdDb::k2dSplineFitVertex);
    if (poly.appendVertex(vertex.get()).isNull())
        return false;
    poly.setPolyType(OdDb::k2dFitCurvePoly);
    return true;
}

// Writes the sampled curve; a closed curve ends where it meets its first point again.
bool curveFitWrite(OdDb2dPolyline& poly, const CurveFitPoints& points, const CurveFitPoints& curve)
{
    const bool closed = poly.isClosed();
    if (!closed && !curveFitWriteVertex(poly, points.front()))
        return false;
    for (size_t k = 0; k < curve.size(); ++k)
    {
        if (k > 0 && curve[k].isEqualTo(curve.front(), OdGeContext::gTol))
            break;
        if (!curveFitWriteVertex(poly, curve[k]))
            return false;
    }
    return closed || curveFitWriteVertex(poly, points.back());
}

int curveFitCatmullRom(OdDbObjectPtr& object, int mode, double tension)
{
    CurveFitPoints points;
    OdDb2dPolylinePtr poly = OdDb2dPolyline::cast(object);
    if (!poly.isNull())
    {
        // Fewer than two points make no segment; refused before anything changes.
        if (curveFitSourceCount(*poly) < 2)
            return tqres::kFailed;
        points = curveFitFromOldStyle(*poly);
    }
    else
    {
        const OdSmartPtr<OdDbPolyline> light = OdDbPolyline::cast(object);
        if (light.isNull() || light->numVerts() < 2)
            return tqres::kFailed;
        points = curveFitFromLightweight(*light);
        poly = OdDb2dPolyline::createObject();
        // The entity keeps its name: the old-style polyline takes over its id.
        if (light->convertTo(poly.get(), true) != eOk)
            return tqres::kFailed;
    }
    if (poly->isClosed())
    {
        const size_t n = points.size();
        const OdGePoint2d last = points[n - 1];
        points[0] = points[n - 2];
        points[1] = last;
        const OdGePoint2d first = points[2];
        const OdGePoint2d second = points[3];
        points.push_back(first);
        points.push_back(second);
    }
    curveFitEachVertex(*poly,
                       [](OdDb2dVertex& vertex)
                       {
                           vertex.setVertexType(OdDb::k2dSplineCtlVertex);
                           vertex.setStartWidth(0.0);
                           vertex.setEndWidth(0.0);
                       });
    const CurveFitPoints curve = curveFitSample(points, curveFitStep(mode), tension);
    return curveFitWrite(*poly, points, curve) ? tqres::kOk : tqres::kFailed;
}
} // namespace

int CTqAPIImpl::ksx_poly2catrom_2d(const unsigned long* name, int mode, double tension)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr || !(tension >= 0.0 && tension <= 1.0))
        return tqres::kFailed;
    try
    {
        OdDbObjectPtr object;
        const int opened = curveFitOpen(*this, name, true, object);
        return opened == tqres::kOk ? curveFitCatmullRom(object, mode, tension) : opened;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_bspline2poly(const unsigned long* name)
{
    ResetZVERRNO();
    try
    {
        OdDbObjectPtr object;
        const int opened = curveFitOpen(*this, name, true, object);
        if (opened != tqres::kOk)
            return opened;
        const OdDb2dPolylinePtr poly = OdDb2dPolyline::cast(object);
        if (poly.isNull() || poly->polyType() == OdDb::k2dSimplePoly)
            return tqres::kFailed;
        curveFitEachVertex(*poly,
                           [](OdDb2dVertex& vertex)
                           {
                               if (curveFitIsGenerated(vertex.vertexType()))
                                   vertex.erase();
                               else
                                   vertex.setVertexType(OdDb::k2dVertex);
                           });
        poly->setPolyType(OdDb::k2dSimplePoly);
        return tqres::kOk;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}

int CTqAPIImpl::ksx_catrom2poly_2d(const unsigned long* name)
{
    return ksx_bspline2poly(name) == tqres::kOk ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_poly2bspline(const unsigned long* name, int)
{
    ResetZVERRNO();
    try
    {
        OdDbObjectPtr object;
        const int opened = curveFitOpen(*this, name, false, object);
        if (opened != tqres::kOk)
            return opened;
        const OdDb2dPolylinePtr poly = OdDb2dPolyline::cast(object);
        if (poly.isNull())
            return tqres::kFailed;
        return poly->splineFit(OdDb::k2dCubicSplinePoly, GetTqDatabase()->getSPLINESEGS()) == eOk
                   ? tqres::kOk
                   : tqres::kFailed;
    }
    catch (const OdError&)
    {
        return tqres::kFailed;
    }
}
