#include "GeoIntersect.h"

#include "GeoConicPieces.h"

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbPolyline.h>
#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeLineSeg3d.h>
#include <OdGe/OdGeLinearEnt3d.h>

#include <memory>
#include <vector>

namespace oddbgeo
{

namespace
{

using CurveList = std::vector<std::unique_ptr<OdGeCurve3d>>;

// The pieces of an entity as lines and circular arcs; false for other kinds.
bool piecesOf(const OdDbEntity* pEntity, bool extend, CurveList& pieces)
{
    if (const OdDb2dPolyline* old = dynamic_cast<const OdDb2dPolyline*>(pEntity))
        return piecesOf(old->toLightweight().get(), extend, pieces);
    if (const OdDbPolyline* pl = dynamic_cast<const OdDbPolyline*>(pEntity))
    {
        pl->getSegments(pieces);
        return true;
    }
    std::unique_ptr<OdGeCurve3d> curve(geConvertToGeObject(pEntity, extend));
    if (!curve || curve->isKindOf(OdGe::kEllipArc3d))
        return false;
    pieces.push_back(std::move(curve));
    return true;
}

void addUnique(OdGePoint3dArray& points, const OdGePoint3d& p)
{
    for (const OdGePoint3d& q : points)
    {
        if (q.isEqualTo(p, OdGeTol(1e-9)))
            return;
    }
    points.append(p);
}

void intersectPieces(const OdGeCurve3d& a, const OdGeCurve3d& b, OdGePoint3dArray& points)
{
    const auto* lineA = dynamic_cast<const OdGeLinearEnt3d*>(&a);
    const auto* lineB = dynamic_cast<const OdGeLinearEnt3d*>(&b);
    const auto* arcA = dynamic_cast<const OdGeCircArc3d*>(&a);
    const auto* arcB = dynamic_cast<const OdGeCircArc3d*>(&b);
    OdGePoint3d p1;
    OdGePoint3d p2;
    int count = 0;
    if (lineA && lineB)
        count = lineA->intersectWith(*lineB, p1) ? 1 : 0;
    else if (arcA && lineB)
        arcA->intersectWith(*lineB, count, p1, p2);
    else if (lineA && arcB)
        arcB->intersectWith(*lineA, count, p1, p2);
    else if (arcA && arcB)
        arcA->intersectWith(*arcB, count, p1, p2);
    if (count > 0)
        addUnique(points, p1);
    if (count > 1)
        addUnique(points, p2);
}

} // namespace

OdResult intersectEntities(const OdDbEntity* pThis, const OdDbEntity* pOther,
                           OdDb::Intersect intType, OdGePoint3dArray& points)
{
    if (pOther == nullptr)
        return eInvalidInput;
    const bool extendThis = intType == OdDb::kExtendThis || intType == OdDb::kExtendBoth;
    const bool extendOther = intType == OdDb::kExtendArg || intType == OdDb::kExtendBoth;
    CurveList mine;
    CurveList theirs;
    // Ellipses (and polylines in space) meet other curves through their conic pieces.
    if (!piecesOf(pThis, extendThis, mine) || !piecesOf(pOther, extendOther, theirs))
        return intersectConicPieces(pThis, pOther, intType, points);
    for (const auto& a : mine)
    {
        for (const auto& b : theirs)
            intersectPieces(*a, *b, points);
    }
    return eOk;
}

} // namespace oddbgeo
