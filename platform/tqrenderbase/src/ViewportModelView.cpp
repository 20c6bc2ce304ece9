#include "ViewportModelView.h"

#include <Tq/CTqGeomUtils.h>

#include <OdDb/OdDbViewport.h>

#include <OdGe/OdGeVector2d.h>

#include <algorithm>
#include <cmath>

namespace
{
// Smallest view height a zoom may reach, against a view vanishing into a point.
constexpr double kMinViewHeight = 1.0e-9;

// Sheet units per model unit of the viewport; 0 when it has no size or no view.
double sheetPerModel(const OdDbViewport& viewport)
{
    const double height = viewport.height();
    const double viewHeight = viewport.viewHeight();
    if (!(height > 0.0) || !(viewHeight > 0.0) || !std::isfinite(height) ||
        !std::isfinite(viewHeight) || !(viewport.width() > 0.0))
        return 0.0;
    return height / viewHeight;
}
} // namespace

ViewportModelView::ViewportModelView(const OdDbViewport& viewport)
{
    if (sheetPerModel(viewport) == 0.0)
        return;
    m_modelToSheet = CTqGeomUtils::GetViewportTransform(&viewport);
    const OdGePoint3d centre = viewport.centerPoint();
    const double halfWidth = viewport.width() / 2.0;
    const double halfHeight = viewport.height() / 2.0;
    m_frameLow = OdGePoint2d(centre.x - halfWidth, centre.y - halfHeight);
    m_frameHigh = OdGePoint2d(centre.x + halfWidth, centre.y + halfHeight);
    m_valid = true;
}

bool ViewportModelView::ZoomAt(OdDbViewport& viewport, const OdGePoint3d& sheetPoint, double factor)
{
    const double scale = sheetPerModel(viewport);
    if (scale == 0.0 || !(factor > 0.0) || !std::isfinite(factor) || factor == 1.0)
        return false;
    const double viewHeight = std::max(viewport.viewHeight() / factor, kMinViewHeight);
    const double newScale = viewport.height() / viewHeight;
    const OdGePoint3d centre = viewport.centerPoint();
    const OdGeVector2d offset(sheetPoint.x - centre.x, sheetPoint.y - centre.y);
    // The display point under the sheet point stays under it at the new scale.
    const OdGePoint2d under = viewport.viewCenter() + offset / scale;
    if (viewport.setViewHeight(viewHeight) != eOk)
        return false;
    viewport.setViewCenter(under - offset / newScale);
    return true;
}

bool ViewportModelView::Pan(OdDbViewport& viewport, const OdGeVector3d& sheetVector)
{
    const double scale = sheetPerModel(viewport);
    if (scale == 0.0 || (sheetVector.x == 0.0 && sheetVector.y == 0.0))
        return false;
    viewport.setViewCenter(viewport.viewCenter() +
                           OdGeVector2d(sheetVector.x / scale, sheetVector.y / scale));
    return true;
}
