/*
 * Derives a view's right-handed unit axes from its camera position, target and up vector.
 */
#include <Tq/CTqUtils.h>

#include <OdGe/OdGeVector3d.h>
#include <OdGi/OdGsView.h>

bool CTqUtils::GetViewCoords(const OdGsView* view, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                             OdGeVector3d& zAxis)
{
    if (view == nullptr)
        return false;
    const OdGeVector3d toCamera = view->position() - view->target();
    const OdGeVector3d up = view->upVector();
    // Any of these would make a cross product zero and leave the axes undefined; the outputs are
    // not yet touched.
    if (toCamera.isZeroLength() || up.isZeroLength() || up.isParallelTo(toCamera))
        return false;
    zAxis = toCamera;
    zAxis.normalize();
    xAxis = up.crossProduct(zAxis);
    xAxis.normalize();
    // Both factors are perpendicular unit vectors, so this needs no normalizing.
    yAxis = zAxis.crossProduct(xAxis);
    return true;
}
