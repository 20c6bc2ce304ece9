#pragma once
// Base of the curve entities (line, arc, circle, ellipse, rays, polylines, spline):
// the parameter, distance and nearest-point queries. Each class gives its own
// parameter primitives; the combined queries (distance at a point, point at a
// distance, projected nearest point, end/mid/nearest snaps) are built on them here.

#include <OdDb/OdDbEntity.h>

// The parameter primitives and nearest-point query that every complete curve class
// overrides, with the base's other forms of them kept visible: where the curve runs
// (places) and how far along it (measures).
#define ODDB_DECLARE_CURVE_PLACES                                                                  \
    OdResult getStartParam(double& param) const override;                                         \
    OdResult getEndParam(double& param) const override;                                           \
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;                    \
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;             \
    OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;                     \
    OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,          \
                               bool extend = false) const override;                               \
    using OdDbCurve::getClosestPointTo;                                                            \
    using OdDbCurve::getFirstDeriv
#define ODDB_DECLARE_CURVE_MEASURES                                                                \
    OdResult getDistAtParam(double param, double& dist) const override;                           \
    OdResult getParamAtDist(double dist, double& param) const override;                           \
    OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;                    \
    using OdDbCurve::getSecondDeriv
#define ODDB_DECLARE_CURVE_PARAMETERS                                                              \
    ODDB_DECLARE_CURVE_PLACES;                                                                     \
    ODDB_DECLARE_CURVE_MEASURES

class OdDbCurve : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbCurve);

public:
    virtual bool isClosed() const;
    virtual bool isPeriodic() const;

    // Primitives; the defaults answer eNotApplicable.
    virtual OdResult getStartParam(double& param) const;
    virtual OdResult getEndParam(double& param) const;
    virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
    virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    virtual OdResult getDistAtParam(double param, double& dist) const;
    virtual OdResult getParamAtDist(double dist, double& param) const;
    virtual OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const;
    virtual OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const;
    // Nearest point of the curve; with extend, of the unbounded curve it lies on.
    virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                       bool extend = false) const;
    virtual OdResult getArea(double& area) const;

    // Built on the primitives.
    virtual OdResult getStartPoint(OdGePoint3d& point) const;
    virtual OdResult getEndPoint(OdGePoint3d& point) const;
    virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
    virtual OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
    virtual OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const;
    virtual OdResult getSecondDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const;
    // Nearest point as seen along direction: the curve point whose projection on
    // the plane normal to direction is nearest to that of givenPoint.
    virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                       OdGePoint3d& pointOnCurve, bool extend = false) const;

    // The class's own snaps first, then the end, mid, perpendicular, tangent and
    // nearest snaps of every curve.
    ODDB_DECLARE_ENTITY_OSNAPS;

    // Where the curve meets another entity; the plane form gives the points of this
    // curve that meet it as both are seen along the plane's normal.
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                           OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                           OdGsMarker otherGsMarker = 0) const override;
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                           const OdGePlane& projPlane, OdGePoint3dArray& points,
                           OdGsMarker thisGsMarker = 0, OdGsMarker otherGsMarker = 0) const override;

protected:
    OdDbCurve() = default;
    // The class's own snaps, asked before the curve's: true when it answers the mode
    // (points added or none), false to leave the mode to the curve.
    virtual bool getOwnOsnapPoints(OdDb::OsnapMode osnapMode, OdGePoint3dArray& snapPoints) const;
};

using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

class OdGeCurve3d;
class OdGeCircArc3d;
class OdGeEllipArc3d;
class OdGeLineSeg3d;

// Geometry of a curve entity as a geometry-library curve: line (a segment, or an
// unbounded line with bExtend), xline, ray, arc and circle (the full circle with
// bExtend), ellipse. Other entities answer eNotApplicable and leave the result alone.
OdResult geConvertToGeObject(const OdDbEntity* pEntity, OdGeCircArc3d& arc, bool bExtend);
OdResult geConvertToGeObject(const OdDbEntity* pEntity, OdGeEllipArc3d& arc, bool bExtend);
OdResult geConvertToGeObject(const OdDbEntity* pEntity, OdGeLineSeg3d& segment, bool bExtend);
// Any of the above as a new curve the caller deletes; null for other entities.
OdGeCurve3d* geConvertToGeObject(const OdDbEntity* pEntity, bool bExtend);
