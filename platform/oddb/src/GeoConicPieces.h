#pragma once
// Curves as pieces that are straight or conic (circle, ellipse, their arcs), each
// with its own parameter: the perpendicular and tangent snaps, the intersections
// that involve ellipses and the intersections as seen along a direction (the plane
// form of intersectWith) are worked out on them.

#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGePlane.h>

#include <vector>

namespace oddbgeo
{

struct ConicPiece
{
    // Straight: origin + u * t. Conic: origin + u * cos t + v * sin t.
    bool straight = true;
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    double low = 0.0;
    double high = 1.0;
    // Straight pieces may be unbounded on either side (rays and lines).
    bool lowBounded = true;
    bool highBounded = true;

    OdGePoint3d at(double t) const;
    OdGeVector3d derivAt(double t) const;
    // Whether t lies on the piece (conic parameters taken modulo a full turn).
    bool contains(double t) const;
    // The parameter of a point known to lie on the (unbounded) piece.
    double paramOf(const OdGePoint3d& point) const;
};

// The pieces of a curve entity, extended as asked (lines to unbounded lines, arcs and
// elliptical arcs to full turns; polyline segments are not extended). False for
// entities without such a form.
bool conicPiecesOf(const OdDbEntity* entity, bool extend, std::vector<ConicPiece>& pieces);

// Perpendicular feet from lastPoint on the curve, and points where a line from
// lastPoint touches it; eOk with none for entities without pieces.
void conicPerpendicularPoints(const OdDbEntity* entity, const OdGePoint3d& lastPoint,
                              OdGePoint3dArray& points);
void conicTangentPoints(const OdDbEntity* entity, const OdGePoint3d& lastPoint,
                        OdGePoint3dArray& points);

// The points of pThis that meet pOther when both are seen along the plane's normal
// (projected onto the plane); eNotImplementedYet for entities without pieces.
OdResult intersectProjected(const OdDbEntity* pThis, const OdDbEntity* pOther,
                            OdDb::Intersect intType, const OdGePlane& plane,
                            OdGePoint3dArray& points);

// Points where the two entities truly meet in space, for any pair of pieces (the
// ellipse included).
OdResult intersectConicPieces(const OdDbEntity* pThis, const OdDbEntity* pOther,
                              OdDb::Intersect intType, OdGePoint3dArray& points);

} // namespace oddbgeo
