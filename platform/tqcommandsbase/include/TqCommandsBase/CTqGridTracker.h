#pragma once
// The drawing grid as the commands-base library judges it: whether a view can show
// the grid of its drawing, or its lines would stand closer than the screen can tell
// apart. The status bar asks it before it switches the grid on.

class CTqView;
class OdGePoint2d;

class CTqGridTracker
{
public:
    // Grid lines closer than this many pixels are not drawn.
    static constexpr double kMinimumSpacing = 2.0;
    // The GRIDDISPLAY bit of an adaptive grid, which the display thins when too dense.
    static constexpr short kAdaptive = 2;

    // True when the grid of the view's drawing (GRIDUNIT, or SNAPUNIT where a
    // GRIDUNIT component is 0) would be closer than kMinimumSpacing pixels and is not
    // adaptive. No view, no drawing or an empty view: false.
    static bool IsGridTooDense(const CTqView* view);
    // The same judgement for a spacing in drawing units at a pixel size.
    static bool IsGridTooDense(const OdGePoint2d& spacing, double pixelSize);
};
