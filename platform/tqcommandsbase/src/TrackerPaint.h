#pragma once
// Drawing helpers of the commands-base trackers: world points to the view widget's
// pixels and the pens that show over the device's background. Used by the trackers'
// DrawTracker during the display device's paint.

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdArray.h>

#include <QColor>
#include <QPointF>
#include <QPolygonF>

class CTqTrackerContext;

namespace tqcommandsbase
{

// A world point as a widget pixel of the context's view; the point's x and y
// without a view.
QPointF toPixel(const CTqTrackerContext* context, const OdGePoint3d& point);
QPolygonF toPixels(const CTqTrackerContext* context, const OdArray<OdGePoint3d>& points);
// White over a dark background, black over a light one (white without a view).
QColor contrastColor(const CTqTrackerContext* context);

} // namespace tqcommandsbase
