#pragma once
// The kernel's curve functions as the program's geometry hook uses them: the closest
// point of an elliptical arc to a point. Called by the geometry hook for the CAD
// library's geometry; plain functions, no state.

#include <Tq/TqExport.h>

#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeLineSeg3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeTol.h>
#include <OdRoot/OdArray.h>

#include <vector>

class OdDbObject;
class OdDbEntity;
class OdDbSpline;
class OdGeEllipArc2d;
class OdGeEllipArc3d;

namespace TqIntersect
{
// How far a curve counts beyond its ends: ExtendPoint keeps it to its own length.
enum Extend
{
    ExtendPoint = 0,
    ExtendBoth = 3
};
} // namespace TqIntersect

namespace TqCurvesHelper
{
// The point of the arc (of the whole ellipse with ExtendBoth) closest to point,
// measured in the arc's plane; pEnd, when given, receives -1 when that point is the
// arc's start, 1 when it is its end, else 0. False for a degenerate arc (a radius of
// 0 or not a number).
VOVUVOZI_EXPORT bool GetClosestPointTo(const OdGeEllipArc3d& arc, int extend,
                                       const OdGePoint3d& point, OdGePoint3d& closest,
                                       const OdGeTol& tol, int* pEnd);
VOVUVOZI_EXPORT bool GetClosestPointTo(const OdGeEllipArc2d& arc, int extend,
                                       const OdGePoint2d& point, OdGePoint2d& closest,
                                       const OdGeTol& tol, int* pEnd);

// Kind of a database object within a type group (group 2: 2 line, 3 infinite line,
// 4 ray, 5 arc, 6 circle, 7 ellipse, 8 polyline, 9 2D polyline, 10 3D polyline,
// 11 spline, 28 block reference); 0 for any other object or group.
VOVUVOZI_EXPORT int GetDbObjectType(const OdDbObject* pObject, int typeGroup, void* pClassMap,
                                    bool exact);

// The box of the curve itself, grown from the box given (a box that is not valid
// becomes the curve's). The flag asks for the extended variant: this kernel has one.
VOVUVOZI_EXPORT bool GetGeObjectExtents(const OdGeCircArc3d& arc, OdGeExtents3d& extents,
                                        bool extended);
VOVUVOZI_EXPORT bool GetGeObjectExtents(const OdGeEllipArc3d& arc, OdGeExtents3d& extents,
                                        bool extended);
VOVUVOZI_EXPORT bool GetGeObjectExtents(const OdGeLineSeg3d& line, OdGeExtents3d& extents,
                                        bool extended);

// The tolerance to use for geometry of the box's size: the point tolerance grows
// with the largest coordinate of the box.
VOVUVOZI_EXPORT OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol,
                                                    const OdGeExtents3d& extents);

// One segment of an exploded polyline: kind 0 arc, 1 line, 2 a point (a segment of
// zero length).
struct GePolylineSegment3d
{
    int kind = 2;
    OdGeCircArc3d arc;
    OdGeLineSeg3d line;
    double bulge = 0.0;
};
// The segments of a lightweight, 2D or 3D polyline in order; false for any other
// entity. The mode value 55 keeps zero-length segments as points.
VOVUVOZI_EXPORT bool ExplodePolylineToGeCurves(const OdDbEntity* pPolyline,
                                               OdArray<GePolylineSegment3d>& segments,
                                               const OdGeTol& tol, void* pContext, int mode,
                                               void* pPlane, void* pPlanar);

// The kernel's spline curve: the spline's points in order.
struct SislCurve
{
    std::vector<OdGePoint3d> points;
};
// Makes the curve of a spline (null and false when the spline has no points).
VOVUVOZI_EXPORT bool CreateSislObjectFromDbObject(const OdDbSpline* pSpline, SislCurve*& pCurve,
                                                  bool reserved);
VOVUVOZI_EXPORT void FreeSislObject(SislCurve* pCurve);
// The curve's box, grown as for GetGeObjectExtents.
VOVUVOZI_EXPORT bool GetSislObjectExtents(const SislCurve* pCurve, OdGeExtents3d& extents,
                                          bool extended);
} // namespace TqCurvesHelper

// Frees a kernel spline curve at the end of its scope.
class CTqSislCurveAutoPtr
{
public:
    CTqSislCurveAutoPtr() = default;
    ~CTqSislCurveAutoPtr() { TqCurvesHelper::FreeSislObject(m_pCurve); }
    CTqSislCurveAutoPtr(const CTqSislCurveAutoPtr&) = delete;
    CTqSislCurveAutoPtr& operator=(const CTqSislCurveAutoPtr&) = delete;
    TqCurvesHelper::SislCurve*& get() { return m_pCurve; }

private:
    TqCurvesHelper::SislCurve* m_pCurve = nullptr;
};
