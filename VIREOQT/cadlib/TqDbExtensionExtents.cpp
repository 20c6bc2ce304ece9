// Geometric extents of entities for the CAD library: the box of the curve itself,
// computed through the kernel's curve functions and kept in its object manager.

#include "cadlib/TqDbExtensionImpl.h"

#include <Tq/CTqObjectManager.h>
#include <Tq/TqCurvesHelper.h>
#include <Tq/TqLocalTransactor.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbSpline.h>
#include <OdDb/OdDbXline.h>
#include <OdDb/OdGiContextForDbDatabase.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdGi/OdGiFastExtCalc.h>
#include <OdGi/OdGsCache.h>
#include <OdRoot/OdStaticRxObject.h>

namespace
{
using ExtentsTransactor = TTypeDeclare<CTqObjectManager>::TLocalTransactor<CTqObjectCtx>;

constexpr double kExtentsDegenerateRadius = 1e-10;

bool extentsModified(const OdDbObject* pObject)
{
    return pObject->isModified() || pObject->isModifiedGraphics();
}

// The entity's thickness along its normal. Both corners come from the curve's own
// box, so the box grows by the thickness once.
void extentsAddThickness(const OdDbEntity* pEntity, OdGeExtents3d& extents)
{
    const double thickness = pEntity->thickness();
    if (thickness == 0.0)
        return;
    const double tol =
        TqCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, extents).equalPoint();
    if (thickness <= tol && thickness >= -tol)
        return;
    const OdGeVector3d lift = pEntity->normal() * thickness;
    const OdGePoint3d low = extents.minPoint() + lift;
    const OdGePoint3d high = extents.maxPoint() + lift;
    extents.addPoint(low);
    extents.addPoint(high);
}

// Draws the object into a fast extents calculator; true for a valid box.
bool extentsByDraw(const OdDbEntity* pEntity, OdGeExtents3d& extents)
{
    OdStaticRxObject<OdGiContextForDbDatabase> context;
    context.setDatabase(pEntity->database(), false);
    OdStaticRxObject<OdGiFastExtCalc> calculator;
    calculator.setContext(&context);
    calculator.draw(pEntity);
    calculator.getExtents(extents);
    return extents.isValidExtents();
}

// The segments' boxes united; 4 when a segment's box cannot be had.
OdResult extentsOfPolyline(const OdDbEntity* pPolyline, OdGeExtents3d& extents)
{
    OdArray<TqCurvesHelper::GePolylineSegment3d> segments;
    if (!TqCurvesHelper::ExplodePolylineToGeCurves(pPolyline, segments, OdGeTol(0.0, 0.0), nullptr,
                                                   55, nullptr, nullptr))
        return eNotApplicable;
    for (const TqCurvesHelper::GePolylineSegment3d& segment : segments)
    {
        OdGeExtents3d box;
        bool done = false;
        if (segment.kind == 0)
            done = TqCurvesHelper::GetGeObjectExtents(segment.arc, box, false);
        else if (segment.kind == 1)
            done = TqCurvesHelper::GetGeObjectExtents(segment.line, box, false);
        else
            continue;
        if (!done)
            return eNotApplicable;
        if (!extents.isValidExtents())
            extents = box;
        else
            extents.addExt(box);
    }
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

// The measure of an arc or circle, thickness included; first as for the arc's own
// extents.
auto thickArcExtents(const OdDbEntity* pEntity, bool first)
{
    return [pEntity, first](OdGeExtents3d& box)
    {
        OdGeCircArc3d arc;
        if (geConvertToGeObject(pEntity, arc, false) != eOk ||
            !TqCurvesHelper::GetGeObjectExtents(arc, box, first))
            return eNotApplicable;
        if (!box.isValidExtents())
            return eInvalidExtents;
        extentsAddThickness(pEntity, box);
        return eOk;
    };
}

// The measure of a light or 2D polyline, thickness included.
auto thickPolylineExtents(const OdDbEntity* pEntity)
{
    return [pEntity](OdGeExtents3d& box)
    {
        const OdResult res = extentsOfPolyline(pEntity, box);
        if (res == eOk)
            extentsAddThickness(pEntity, box);
        return res;
    };
}

// An unbounded line has no box of its own: as the first box it measures as its base
// point and one unit along it.
OdResult unboundedLineExtents(const OdGePoint3d& base, const OdGeVector3d& dir, bool first,
                              OdGeExtents3d& extents)
{
    extents = OdGeExtents3d();
    if (!first)
        return eInvalidExtents;
    extents.addPoint(base);
    extents.addPoint(base + dir);
    return eOk;
}

// A circle or arc of next to no radius measures as its centre alone.
template <class Circular>
bool degenerateCircularExtents(const Circular* pEntity, OdGeExtents3d& extents)
{
    extents = OdGeExtents3d();
    const double r = pEntity->radius();
    const bool degenerate = !(r > kExtentsDegenerateRadius) && !(r < -kExtentsDegenerateRadius);
    if (degenerate)
        extents.addPoint(pEntity->center());
    return degenerate;
}
} // namespace

template <class Entity, class Compute>
OdResult CTqDbExtensionImpl::cachedExtents(const Entity* pEntity, OdGeExtents3d& extents,
                                           bool useBox2, bool second, Compute compute) const
{
    ExtentsTransactor transactor(CTqObjectManager::GetObjectManager());
    if (second)
    {
        CTqObjectCtx* pContext =
            transactor.InsertObj(pEntity, pEntity->objectId(), nullptr, nullptr);
        if (pContext != nullptr && (pContext->GetState() & CTqObjectCtx::kGeometryPresent) != 0)
        {
            const CTqObjectCtx::Data& data = pContext->GetData();
            const std::uint8_t bit = useBox2 ? 2 : 1;
            if ((data.flags & bit) != 0)
            {
                extents = useBox2 ? data.box2 : data.box1;
                if (extents.isValidExtents())
                    return eOk;
            }
        }
        const OdResult node =
            const_cast<CTqDbExtensionImpl*>(this)->GetSimplifiedExtents(pEntity, extents);
        if (node == eOk || node == eNullExtents)
            return node;
    }
    const OdResult computed = compute(extents);
    if (computed != eOk)
        return computed;
    if (second)
    {
        if (CTqObjectCtx* pContext = transactor.GetContext())
        {
            CTqObjectCtx::Data& data = pContext->GetData();
            (useBox2 ? data.box2 : data.box1) = extents;
            data.flags |= useBox2 ? 2 : 1;
            pContext->SetState(pContext->GetState() | CTqObjectCtx::kGeometryPresent);
            transactor.Keep();
        }
    }
    return eOk;
}

OdResult CTqDbExtensionImpl::GetSimplifiedExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents)
{
    const OdGsCache* pNode = pEntity != nullptr ? pEntity->gsNode() : nullptr;
    if (pNode == nullptr || !pNode->hasExtents())
        return eNotApplicable;
    if (pNode->isExtentsNull())
        return eNullExtents;
    pNode->extents(extents);
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbLine* pEntity, OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    extents.addPoint(pEntity->startPoint());
    extents.addPoint(pEntity->endPoint());
    extentsAddThickness(pEntity, extents);
    return eOk;
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbXline* pEntity, OdGeExtents3d& extents,
                                            bool first) const
{
    return unboundedLineExtents(pEntity->basePoint(), pEntity->unitDir(), first, extents);
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbRay* pEntity, OdGeExtents3d& extents,
                                            bool first) const
{
    return unboundedLineExtents(pEntity->basePoint(), pEntity->unitDir(), first, extents);
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbArc* pEntity, OdGeExtents3d& extents,
                                            bool first, bool second) const
{
    if (degenerateCircularExtents(pEntity, extents))
        return eOk;
    return cachedExtents(pEntity, extents, first, second,
                         thickArcExtents(pEntity, first));
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbCircle* pEntity, OdGeExtents3d& extents,
                                            bool second) const
{
    if (degenerateCircularExtents(pEntity, extents))
        return eOk;
    return cachedExtents(pEntity, extents, false, second,
                         thickArcExtents(pEntity, false));
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbEllipse* pEntity, OdGeExtents3d& extents,
                                            bool first, bool second) const
{
    extents = OdGeExtents3d();
    return cachedExtents(pEntity, extents, first, second && !extentsModified(pEntity),
                         [pEntity, first](OdGeExtents3d& box)
                         {
                             OdGeEllipArc3d arc;
                             if (geConvertToGeObject(pEntity, arc, false) != eOk ||
                                 !TqCurvesHelper::GetGeObjectExtents(arc, box, first))
                                 return eNotApplicable;
                             return box.isValidExtents() ? eOk : eInvalidExtents;
                         });
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbPolyline* pEntity, OdGeExtents3d& extents,
                                            bool second) const
{
    extents = OdGeExtents3d();
    return cachedExtents(pEntity, extents, false, second && !extentsModified(pEntity),
                         thickPolylineExtents(pEntity));
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDb2dPolyline* pEntity, OdGeExtents3d& extents,
                                            bool second) const
{
    extents = OdGeExtents3d();
    return cachedExtents(pEntity, extents, false, second && !extentsModified(pEntity),
                         thickPolylineExtents(pEntity));
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDb3dPolyline* pEntity, OdGeExtents3d& extents,
                                            bool second) const
{
    extents = OdGeExtents3d();
    return cachedExtents(pEntity, extents, false, second && !extentsModified(pEntity),
                         [pEntity](OdGeExtents3d& box) { return extentsOfPolyline(pEntity, box); });
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbSpline* pEntity, OdGeExtents3d& extents,
                                            bool first, bool second) const
{
    extents = OdGeExtents3d();
    return cachedExtents(
        pEntity, extents, first, second && !extentsModified(pEntity),
        [pEntity, first](OdGeExtents3d& box)
        {
            CTqSislCurveAutoPtr curve;
            if (!TqCurvesHelper::CreateSislObjectFromDbObject(pEntity, curve.get(), false) ||
                !TqCurvesHelper::GetSislObjectExtents(curve.get(), box, first))
                return eNotApplicable;
            return box.isValidExtents() ? eOk : eInvalidExtents;
        });
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbBlockReference* pEntity,
                                            OdGeExtents3d& extents, bool first, bool second) const
{
    extents = OdGeExtents3d();
    if (second && !extentsModified(pEntity))
    {
        const OdResult node =
            const_cast<CTqDbExtensionImpl*>(this)->GetSimplifiedExtents(pEntity, extents);
        if (node == eInvalidExtents && first)
            return pEntity->getGeomExtents(extents);
        if (node != eNotApplicable)
            return node;
    }
    if (first)
        return pEntity->getGeomExtents(extents);
    return extentsByDraw(pEntity, extents) ? eOk : eInvalidExtents;
}

OdResult CTqDbExtensionImpl::getGeomExtents(const OdDbEntity* pEntity, OdGeExtents3d& extents,
                                            bool first, bool second) const
{
    if (extentsModified(pEntity))
        second = false;
    // Each kind goes to its own overload with the flags that overload takes.
    switch (TqCurvesHelper::GetDbObjectType(pEntity, 2, nullptr, false))
    {
    case 2:
        return getGeomExtents(static_cast<const OdDbLine*>(pEntity), extents);
    case 3:
        return getGeomExtents(static_cast<const OdDbXline*>(pEntity), extents, first);
    case 4:
        return getGeomExtents(static_cast<const OdDbRay*>(pEntity), extents, first);
    case 5:
        return getGeomExtents(static_cast<const OdDbArc*>(pEntity), extents, first, second);
    case 6:
        return getGeomExtents(static_cast<const OdDbCircle*>(pEntity), extents, second);
    case 7:
        return getGeomExtents(static_cast<const OdDbEllipse*>(pEntity), extents, first, second);
    case 8:
        return getGeomExtents(static_cast<const OdDbPolyline*>(pEntity), extents, second);
    case 9:
        return getGeomExtents(static_cast<const OdDb2dPolyline*>(pEntity), extents, second);
    case 10:
        return getGeomExtents(static_cast<const OdDb3dPolyline*>(pEntity), extents, second);
    case 11:
        return getGeomExtents(static_cast<const OdDbSpline*>(pEntity), extents, first, second);
    case 28:
        return getGeomExtents(static_cast<const OdDbBlockReference*>(pEntity), extents, first,
                              second);
    default:
        break;
    }
    if (second)
    {
        const OdResult node =
            const_cast<CTqDbExtensionImpl*>(this)->GetSimplifiedExtents(pEntity, extents);
        if (node != eNotApplicable)
            return node;
    }
    return extentsByDraw(pEntity, extents) ? eOk : eInvalidExtents;
}
