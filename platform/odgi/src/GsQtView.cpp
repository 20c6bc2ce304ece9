/*
 * Turns the camera and viewport of a view into matrices and keeps the list of drawables to show. A
 * world point passes through viewingMatrix, projectionMatrix and screenMatrix, in that order, to
 * reach device pixels. The matrices are computed afresh from the fields on every call, so there is
 * no cached matrix to keep in step. Methods that change what is seen call invalidate(), and the
 * view stays invalid until the device has painted it.
 */
#include "GsQtView.h"

#include <OdGi/OdGsQtDevice.h>

#include <algorithm>

GsQtView::GsQtView(OdGsQtDevice* pDevice, const OdGsClientViewInfo& info)
    : m_pDevice(pDevice), m_info(info)
{
}

OdGsDevice* GsQtView::device() const
{
    return m_pDevice;
}

void GsQtView::clientViewInfo(OdGsClientViewInfo& clientViewInfo) const
{
    clientViewInfo = m_info;
}

void GsQtView::setView(const OdGePoint3d& position, const OdGePoint3d& target,
                       const OdGeVector3d& upVector, double fieldWidth, double fieldHeight,
                       Projection projection)
{
    m_position = position;
    m_target = target;
    m_up = upVector;
    m_fieldWidth = fieldWidth;
    m_fieldHeight = fieldHeight;
    m_projection = projection;
    invalidate();
}

// World to eye: origin at the target, Z toward the camera, Y the up vector made
// perpendicular to it.
OdGeMatrix3d GsQtView::viewingMatrix() const
{
    OdGeVector3d z = m_position - m_target;
    // A camera placed on its own target gives no direction, so world Z stands in.
    z = z.isZeroLength() ? OdGeVector3d::kZAxis : z.normal();
    OdGeVector3d x = m_up.crossProduct(z);
    // An up vector parallel to the line of sight has a zero cross product; the X axis of the plane
    // across z then replaces it.
    if (x.isZeroLength())
        x = (OdGeMatrix3d::planeToWorld(z) * OdGeVector3d::kXAxis);
    x = x.normal();
    const OdGeVector3d y = z.crossProduct(x);
    OdGeMatrix3d eyeToWorld;
    eyeToWorld.setCoordSystem(m_target, x, y, z);
    return eyeToWorld.inverse();
}

// Eye to normalised: the field maps to -1 .. 1 (parallel, also for perspective).
OdGeMatrix3d GsQtView::projectionMatrix() const
{
    OdGeMatrix3d m;
    // A field 10 wide gives 0.2, so eye x = 5 lands on 1. A zero field keeps the scale at 1
    // instead of dividing by zero.
    m.entry[0][0] = m_fieldWidth != 0.0 ? 2.0 / m_fieldWidth : 1.0;
    m.entry[1][1] = m_fieldHeight != 0.0 ? 2.0 / m_fieldHeight : 1.0;
    return m;
}

// Normalised to device pixels inside the viewport rectangle (y down on the device).
OdGeMatrix3d GsQtView::screenMatrix() const
{
    OdGsDCRect rect;
    m_pDevice->getSize(rect);
    const double width = double(rect.right - rect.left);
    const double height = double(rect.bottom - rect.top);
    // Half the viewport in pixels, as the normalised range is 2 wide. On a device 100 wide with a
    // viewport from 0.5 to 1, sx is 25 and the offset 75, so -1 .. 1 becomes 50 .. 100.
    const double sx = width * (m_upperRight.x - m_lowerLeft.x) / 2.0;
    const double sy = height * (m_upperRight.y - m_lowerLeft.y) / 2.0;
    OdGeMatrix3d m;
    m.entry[0][0] = sx;
    m.entry[0][3] = double(rect.left) + width * m_lowerLeft.x + sx;
    m.entry[1][1] = -sy;
    m.entry[1][3] = double(rect.bottom) - height * m_lowerLeft.y - sy;
    return m;
}

OdGeMatrix3d GsQtView::worldToDeviceMatrix() const
{
    // The rightmost matrix acts first, so this order must stay.
    return screenMatrix() * projectionMatrix() * viewingMatrix();
}

bool GsQtView::add(OdGiDrawable* pDrawable, OdGsModel* pModel)
{
    if (pDrawable == nullptr)
        return false;
    m_drawables.emplace_back(pDrawable, pModel);
    invalidate();
    return true;
}

bool GsQtView::erase(OdGiDrawable* pDrawable)
{
    const auto it = std::find_if(m_drawables.begin(), m_drawables.end(),
                                 [&](const auto& entry) { return entry.first == pDrawable; });
    if (it == m_drawables.end())
        return false;
    // Removes the first match alone: a drawable added twice needs two calls.
    m_drawables.erase(it);
    invalidate();
    return true;
}

void GsQtView::eraseAll()
{
    m_drawables.clear();
    invalidate();
}

void GsQtView::zoom(double zoomFactor)
{
    // A factor of 2 halves the field and so doubles the picture; zero or less is ignored, since it
    // would give an infinite or mirrored field.
    if (zoomFactor <= 0.0)
        return;
    m_fieldWidth /= zoomFactor;
    m_fieldHeight /= zoomFactor;
    invalidate();
}

// The vector is in eye coordinates: camera and target move together.
void GsQtView::dolly(const OdGeVector3d& dollyVector)
{
    // Taken before either point moves, because the viewing matrix depends on both.
    const OdGeVector3d world = viewingMatrix().inverse() * dollyVector;
    m_position += world;
    m_target += world;
    invalidate();
}

void GsQtView::setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    m_lowerLeft = lowerLeft;
    m_upperRight = upperRight;
    invalidate();
}

void GsQtView::getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    lowerLeft = m_lowerLeft;
    upperRight = m_upperRight;
}
