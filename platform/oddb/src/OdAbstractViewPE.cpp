/*
 * Offers one set of view queries and edits for viewports, viewport table records and view table
 * records. The field queries go through viewData, which copies the object's values into a ViewData
 * and throws eNotApplicable for other kinds. The eye matrices are built from that copy, and
 * viewExtents uses them to measure model space as seen in the view. zoomExtents turns such a box
 * into a centre and height, which setViewCenterAndSize writes back.
 */
#include <OdDb/OdAbstractViewPE.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbUCSTableRecord.h>
#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbViewport.h>
#include <OdDb/OdDbViewportTableRecord.h>
#include <OdRoot/OdError.h>

#include <algorithm>

ODDB_NO_CONS_DEFINE_MEMBERS(OdAbstractViewPE, OdRxObject)

namespace
{

// The view fields of the three kinds of object, read the same way.
struct ViewData
{
    OdGePoint3d target;
    OdGeVector3d direction = OdGeVector3d::kZAxis;
    double twist = 0.0;
    OdGePoint2d center;
    double height = 1.0;
    double width = 1.0;
    // When null, viewExtents has no model space to measure and returns false.
    OdDbDatabase* pDb = nullptr;
};

ViewData viewData(const OdRxObject* pViewport)
{
    ViewData v;
    // The raw pointer is used after the temporary smart pointer is gone, so the caller must keep
    // the object alive.
    if (const OdDbViewport* vp = OdDbViewport::cast(pViewport).get())
    {
        v.target = vp->viewTarget();
        v.direction = vp->viewDirection();
        v.twist = vp->twistAngle();
        v.center = vp->viewCenter();
        v.height = vp->viewHeight();
        // The view width follows from the viewport's own proportions: a view height of 10 in a 4
        // by 2 viewport gives 20. A viewport without a positive height is treated as square.
        v.width = vp->height() > 0.0 ? v.height * vp->width() / vp->height() : v.height;
        v.pDb = vp->database();
    }
    else if (const OdDbViewportTableRecord* rec = OdDbViewportTableRecord::cast(pViewport).get())
    {
        v.target = rec->target();
        v.direction = rec->viewDirection();
        v.twist = rec->viewTwist();
        v.center = rec->centerPoint();
        v.height = rec->height();
        v.width = rec->width();
        v.pDb = rec->database();
    }
    else if (const OdDbViewTableRecord* view = OdDbViewTableRecord::cast(pViewport).get())
    {
        v.target = view->target();
        v.direction = view->viewDirection();
        v.center = view->centerPoint();
        v.height = view->height();
        v.width = view->width();
        v.pDb = view->database();
    }
    else
        throw OdError(eNotApplicable);
    // A zero vector defines no view plane, so the matrix code needs this replacement.
    if (v.direction.isZeroLength())
        v.direction = OdGeVector3d::kZAxis;
    return v;
}

OdGeMatrix3d worldToEyeOf(const ViewData& v)
{
    OdGeMatrix3d toTarget;
    toTarget.setToTranslation(OdGePoint3d::kOrigin - v.target);
    OdGeMatrix3d toPlane;
    toPlane.setToWorldToPlane(v.direction);
    OdGeMatrix3d untwist;
    untwist.setToRotation(-v.twist, OdGeVector3d::kZAxis);
    // The rightmost matrix applies first: the target moves to the origin, the view direction turns
    // onto Z, and the twist is then undone about that axis. A different order would rotate about
    // the wrong point or axis.
    return untwist * toPlane * toTarget;
}

} // namespace

OdGePoint3d OdAbstractViewPE::target(const OdRxObject* pViewport) const
{
    return viewData(pViewport).target;
}

OdGeVector3d OdAbstractViewPE::direction(const OdRxObject* pViewport) const
{
    return viewData(pViewport).direction;
}

OdGeVector3d OdAbstractViewPE::upVector(const OdRxObject* pViewport) const
{
    // The eye's Y axis is taken back to world space, so the result follows both direction and
    // twist.
    OdGeVector3d up = OdGeVector3d::kYAxis;
    return up.transformBy(eyeToWorld(pViewport));
}

double OdAbstractViewPE::viewTwist(const OdRxObject* pViewport) const
{
    return viewData(pViewport).twist;
}

double OdAbstractViewPE::fieldWidth(const OdRxObject* pViewport) const
{
    return viewData(pViewport).width;
}

double OdAbstractViewPE::fieldHeight(const OdRxObject* pViewport) const
{
    return viewData(pViewport).height;
}

bool OdAbstractViewPE::isPerspective(const OdRxObject*) const
{
    // The argument is not looked at, so unlike the field queries this does not throw for other
    // kinds of object.
    return false;
}

OdGePoint2d OdAbstractViewPE::viewCenter(const OdRxObject* pViewport) const
{
    return viewData(pViewport).center;
}

OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* pViewport) const
{
    return worldToEyeOf(viewData(pViewport));
}

OdGeMatrix3d OdAbstractViewPE::eyeToWorld(const OdRxObject* pViewport) const
{
    // The forward matrix is built from a translation and rotations, so it can be inverted.
    return worldToEye(pViewport).inverse();
}

bool OdAbstractViewPE::viewExtents(const OdRxObject* pViewport, OdGeExtents3d& extents) const
{
    const ViewData v = viewData(pViewport);
    // The caller's box is reset before the first check, so its old contents are lost even when the
    // result is false.
    extents = OdGeExtents3d();
    if (!v.pDb)
        return false;
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(v.pDb->getModelSpaceId().openObject().get());
    if (space.isNull())
        return false;
    const OdGeMatrix3d toEye = worldToEye(pViewport);
    for (const OdDbObjectId& id : space->entityIds())
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        OdGeExtents3d box;
        // Entities that cannot be opened or have no valid extents are skipped and do not fail the
        // whole query.
        if (entity.isNull() || entity->getGeomExtents(box) != eOk || !box.isValidExtents())
            continue;
        const OdGePoint3d& lo = box.minPoint();
        const OdGePoint3d& hi = box.maxPoint();
        // All eight corners are needed, because after rotation the two extreme points need not
        // bound the box. The bits of corner choose the sides: 5 is binary 101 and takes hi.x, lo.y
        // and hi.z.
        for (int corner = 0; corner < 8; ++corner)
        {
            const OdGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                                (corner & 4) ? hi.z : lo.z);
            extents.addPoint(toEye * p);
        }
    }
    // False when no entity added a point.
    return extents.isValidExtents();
}

void OdAbstractViewPE::zoomExtents(OdRxObject* pViewport, const OdGeExtents3d* pOverrideExtents,
                                   double coef) const
{
    OdGeExtents3d box;
    // An override box is used as it stands, without a transform, so it must already be in eye
    // coordinates like the result of viewExtents.
    if (pOverrideExtents)
        box = *pOverrideExtents;
    else if (!viewExtents(pViewport, box))
        return;
    if (!box.isValidExtents())
        return;
    const ViewData v = viewData(pViewport);
    const double aspect = v.height > 0.0 && v.width > 0.0 ? v.width / v.height : 1.0;
    const OdGePoint3d lo = box.minPoint();
    const OdGePoint3d hi = box.maxPoint();
    // The height must also make room for the box's width. For a 30 by 10 box, an aspect of 2 and a
    // coef of 1.2, the larger of 10 and 15 gives 18. A coef that is not positive counts as 1.
    double height = std::max(hi.y - lo.y, (hi.x - lo.x) / aspect) * (coef > 0.0 ? coef : 1.0);
    // A box with no size in the plane keeps the current height and only recentres the view. The
    // negated test also catches NaN.
    if (!(height > 1e-10))
        height = v.height;
    setViewCenterAndSize(pViewport, OdGePoint2d((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0), height);
}

bool OdAbstractViewPE::getUcs(const OdRxObject* pViewport, OdGePoint3d& origin, OdGeVector3d& xAxis,
                              OdGeVector3d& yAxis) const
{
    // The world axes are set first, so the outputs are usable even when the result is false.
    origin = OdGePoint3d::kOrigin;
    xAxis = OdGeVector3d::kXAxis;
    yAxis = OdGeVector3d::kYAxis;
    // A named view saved with a UCS shows that UCS.
    const OdDbViewTableRecord* view = OdDbViewTableRecord::cast(pViewport).get();
    if (view == nullptr || !view->isUcsAssociatedToView())
        return false;
    // Holds the opened record while the raw ucs pointer below is in use.
    OdDbObjectPtr record = view->ucsName().openObject(OdDb::kForRead);
    const OdDbUCSTableRecord* ucs = OdDbUCSTableRecord::cast(record.get()).get();
    if (ucs == nullptr)
        return false;
    origin = ucs->origin();
    xAxis = ucs->xAxis();
    yAxis = ucs->yAxis();
    return true;
}

void OdAbstractViewPE::setViewCenterAndSize(OdRxObject* pViewport, const OdGePoint2d& center,
                                            double height) const
{
    if (OdDbViewport* vp = OdDbViewport::cast(pViewport).get())
    {
        // For all three kinds, a height that is not positive moves the centre only.
        vp->setViewCenter(center);
        if (height > 0.0)
            vp->setViewHeight(height);
    }
    else if (OdDbViewportTableRecord* rec = OdDbViewportTableRecord::cast(pViewport).get())
    {
        // The record keeps its proportions: its width follows the height.
        rec->setCenterPoint(center);
        if (height > 0.0)
            rec->setHeight(height);
    }
    else if (OdDbViewTableRecord* view = OdDbViewTableRecord::cast(pViewport).get())
    {
        // The proportions must be read before setHeight changes them. A 20 by 10 view set to
        // height 5 gets width 10.
        const double aspect =
            view->height() > 0.0 && view->width() > 0.0 ? view->width() / view->height() : 1.0;
        view->setCenterPoint(center);
        if (height > 0.0)
        {
            view->setHeight(height);
            view->setWidth(height * aspect);
        }
    }
    else
        throw OdError(eNotApplicable);
}
