/*
 * Tells whether the grid would be too dense on screen. The view overload reads the spacing from
 * the drawing and leaves the arithmetic to the other one; a missing view or drawing counts as not
 * too dense.
 */
#include <TqCommandsBase/CTqGridTracker.h>

#include <TqRenderBase/CTqView.h>

#include <Tq/CTqDatabase.h>
#include <Tq/CTqHostAppServices.h>

#include <OdGe/OdGePoint2d.h>

#include <algorithm>
#include <cmath>

bool CTqGridTracker::IsGridTooDense(const OdGePoint2d& spacing, double pixelSize)
{
    // The negated test also catches a NaN pixel size.
    if (!(pixelSize > 0))
        return false;
    // The tighter axis decides: spacing 10 by 2 at pixel size 0.5 is 4 pixels.
    const double closest = std::min(std::abs(spacing.x), std::abs(spacing.y));
    return closest / pixelSize < kMinimumSpacing;
}

bool CTqGridTracker::IsGridTooDense(const CTqView* view)
{
    if (view == nullptr)
        return false;
    auto* drawing = dynamic_cast<const CTqDatabase*>(view->GetBlockId().database());
    if (drawing == nullptr)
        return false;
    // An adaptive grid (GRIDDISPLAY bit 2) is thinned on screen instead.
    if (const auto* host = dynamic_cast<const CTqHostAppServices*>(drawing->appServices()))
        if ((host->getGRIDDISPLAY() & kAdaptive) != 0)
            return false;
    OdGePoint2d spacing = drawing->getGRIDUNIT();
    const OdGePoint2d snap = drawing->getSNAPUNIT();
    // A zero grid component follows the snap spacing.
    if (spacing.x == 0)
        spacing.x = snap.x;
    if (spacing.y == 0)
        spacing.y = snap.y;
    return IsGridTooDense(spacing, view->GetPixelSize());
}
