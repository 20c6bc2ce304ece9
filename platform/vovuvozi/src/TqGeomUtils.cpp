#include <Tq/CTqGeomUtils.h>

#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbViewport.h>

OdGeMatrix3d CTqGeomUtils::GetTransform(const OdArray<OdDbObjectId>& path)
{
    OdGeMatrix3d transform;
    for (unsigned i = 0; i + 1 < path.size(); ++i)
    {
        OdDbObjectPtr object = path[i].openObject();
        if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(object.get()); !reference.isNull())
            transform = transform * reference->blockTransform();
        else if (OdDbViewportPtr viewport = OdDbViewport::cast(object.get()); !viewport.isNull())
            transform = transform * GetViewportTransform(viewport.get());
    }
    return transform;
}

OdGeMatrix3d CTqGeomUtils::GetViewportTransform(const OdDbViewport* viewport)
{
    if (viewport == nullptr || viewport->viewHeight() <= 0.0)
        return OdGeMatrix3d();
    OdGeVector3d direction = viewport->viewDirection();
    if (direction.isZeroLength())
        direction = OdGeVector3d::kZAxis;
    OdGeMatrix3d toTarget;
    toTarget.setToTranslation(OdGePoint3d::kOrigin - viewport->viewTarget());
    OdGeMatrix3d toPlane;
    toPlane.setToWorldToPlane(direction);
    OdGeMatrix3d untwist;
    untwist.setToRotation(-viewport->twistAngle(), OdGeVector3d::kZAxis);
    const OdGePoint2d viewCenter = viewport->viewCenter();
    OdGeMatrix3d fromCenter;
    fromCenter.setToTranslation(OdGeVector3d(-viewCenter.x, -viewCenter.y, 0.0));
    OdGeMatrix3d scale;
    scale.setToScaling(viewport->height() / viewport->viewHeight());
    const OdGePoint3d center = viewport->centerPoint();
    OdGeMatrix3d toSheet;
    toSheet.setToTranslation(OdGeVector3d(center.x, center.y, 0.0));
    return toSheet * scale * fromCenter * untwist * toPlane * toTarget;
}
