#pragma once
// The drawing grid of a view, drawn under the entities of the view's picture while
// GRIDMODE is on: lines at GRIDUNIT spacing (SNAPUNIT where a component is 0) from
// SNAPBASE in the plane of the current coordinate system, every GRIDMAJOR-th line
// stronger, within the limits unless GRIDDISPLAY bit 1 lets it go beyond them. Lines
// closer than two pixels are not drawn; with the adaptive bit (2) of GRIDDISPLAY they
// are thinned instead, to every GRIDMAJOR-th one (every second one when GRIDMAJOR is
// 1), until they stand apart.

#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeVector3d.h>

class CTqView;
class OdDbDatabase;
class QColor;
class QPainter;

namespace tqrenderbase
{

struct GridLook
{
    bool shown = false;
    // The coordinate system the grid lies in (the UCS of the view's space); spacing and
    // limits are measured in it, the lines start from the base.
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    OdGePoint2d spacing;
    OdGePoint2d base;
    int major = 1;
    bool beyondLimits = false;
    bool adaptive = false;
    OdGePoint2d limitsLow;
    OdGePoint2d limitsHigh;

    bool operator==(const GridLook& other) const;
};

// Grid lines closer than this many pixels are not drawn.
constexpr double kGridMinimumSpacing = 2.0;
// Adaptive thinning keeps lines at least this many pixels apart.
constexpr double kGridThinnedSpacing = 8.0;

// The grid the drawing asks for in the view; not shown without a drawing or a view.
GridLook CurrentGrid(const OdDbDatabase* database, const CTqView* view);

// Draws the grid onto a picture of width x height pixels made with worldToDevice (a
// parallel view; none seen edge-on), in shades between background and foreground.
void PaintGrid(QPainter& painter, const GridLook& grid, const OdGeMatrix3d& worldToDevice,
               int width, int height, const QColor& background, const QColor& foreground);

} // namespace tqrenderbase
