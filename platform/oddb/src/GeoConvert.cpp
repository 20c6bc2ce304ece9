// geConvertToGeObject: the curve entities as geometry-library curves.

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbXline.h>
#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeLineSeg3d.h>
#include <OdGe/OdGeRay3d.h>

#include "GeoEntityUtil.h"

using namespace oddbgeo;

// Circles and arcs share this form because both take ocsXAxis of their normal as the reference
// direction, so angle zero falls on the object system's x axis. For other entities the result is
// eNotApplicable and arc is left as it was.
OdResult geConvertToGeObject(const OdDbEntity* pEntity, OdGeCircArc3d& arc, bool bExtend)
{
    if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(pEntity))
    {
        // A circle is already a full turn, so bExtend makes no difference here.
        arc.set(circle->center(), circle->normal(), ocsXAxis(circle->normal()), circle->radius(),
                0.0, kTwoPi);
        return eOk;
    }
    if (const OdDbArc* dbArc = dynamic_cast<const OdDbArc*>(pEntity))
    {
        // The full turn stands unless the arc's own ends replace it: an arc from 0.5 to 1.0 keeps
        // that range when bExtend is false and becomes 0 to 2 pi when it is true.
        double start = 0.0;
        double end = kTwoPi;
        if (!bExtend)
        {
            dbArc->getStartParam(start);
            dbArc->getEndParam(end);
        }
        arc.set(dbArc->center(), dbArc->normal(), ocsXAxis(dbArc->normal()), dbArc->radius(), start,
                end);
        return eOk;
    }
    return eNotApplicable;
}

OdResult geConvertToGeObject(const OdDbEntity* pEntity, OdGeEllipArc3d& arc, bool bExtend)
{
    if (const OdDbEllipse* ellipse = dynamic_cast<const OdDbEllipse*>(pEntity))
    {
        const OdGeVector3d major = ellipse->majorAxis();
        // A zero major axis gives neither a direction nor a radius, so it is refused before arc is
        // touched.
        if (major.isZeroLength())
            return eInvalidInput;
        double start = 0.0;
        double end = kTwoPi;
        if (!bExtend)
        {
            ellipse->getStartParam(start);
            ellipse->getEndParam(end);
        }
        // The length of the major axis is the first radius and the ratio scales it to the second:
        // length 10 with ratio 0.5 gives radii 10 and 5. The minor direction is normal x major, so
        // a Z normal with a major axis along X gives Y.
        const double a = major.length();
        arc.set(ellipse->center(), major, ellipse->normal().crossProduct(major), a,
                a * ellipse->radiusRatio(), start, end);
        return eOk;
    }
    // Circles and arcs are restated as ellipses with two equal radii. Using refVec as the major
    // direction keeps the angles valid unchanged.
    OdGeCircArc3d circular;
    if (geConvertToGeObject(pEntity, circular, bExtend) == eOk)
    {
        arc.set(circular.center(), circular.refVec(),
                circular.normal().crossProduct(circular.refVec()), circular.radius(),
                circular.radius(), circular.startAng(), circular.endAng());
        return eOk;
    }
    return eNotApplicable;
}

// The flag is unnamed because a bounded segment cannot express an extended line; the
// pointer-returning overload handles that case.
OdResult geConvertToGeObject(const OdDbEntity* pEntity, OdGeLineSeg3d& segment, bool)
{
    if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(pEntity))
    {
        segment.set(line->startPoint(), line->endPoint());
        return eOk;
    }
    return eNotApplicable;
}

// The curve is allocated with new and passes to the caller, who must delete it; null means the
// entity has no such form.
OdGeCurve3d* geConvertToGeObject(const OdDbEntity* pEntity, bool bExtend)
{
    if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(pEntity))
    {
        // Coinciding ends define no direction for an unbounded line, so such a line stays a
        // segment even when extension is asked for.
        if (bExtend && !line->startPoint().isEqualTo(line->endPoint()))
            return new OdGeLine3d(line->startPoint(), line->endPoint());
        return new OdGeLineSeg3d(line->startPoint(), line->endPoint());
    }
    if (const OdDbXline* xline = dynamic_cast<const OdDbXline*>(pEntity))
        return new OdGeLine3d(xline->basePoint(), xline->unitDir());
    if (const OdDbRay* ray = dynamic_cast<const OdDbRay*>(pEntity))
    {
        if (bExtend)
            return new OdGeLine3d(ray->basePoint(), ray->unitDir());
        return new OdGeRay3d(ray->basePoint(), ray->unitDir());
    }
    if (dynamic_cast<const OdDbEllipse*>(pEntity) != nullptr)
    {
        auto* arc = new OdGeEllipArc3d;
        if (geConvertToGeObject(pEntity, *arc, bExtend) == eOk)
            return arc;
        // Reached when the major axis is zero; the unused arc is freed before null is returned.
        delete arc;
        return nullptr;
    }
    // Whatever is left is tried as a circle or arc, and the overload's eNotApplicable turns other
    // entities into null.
    auto* arc = new OdGeCircArc3d;
    if (geConvertToGeObject(pEntity, *arc, bExtend) == eOk)
        return arc;
    delete arc;
    return nullptr;
}
