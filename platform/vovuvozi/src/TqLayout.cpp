/*
 * Wraps a layout opened for reading, and works out the corner points of a plot's paper and of its
 * printable area from the plot settings.
 */
#include <Tq/CTqLayout.h>

CTqLayout::CTqLayout(const OdDbObjectId& layoutId)
    : m_layout(OdDbLayout::cast(layoutId.openObject(OdDb::kForRead).get()))
{
}

// Both lists are emptied first, so null settings or a paper without a positive size leave them
// empty.
void GetPaperProperties(const OdDbPlotSettings* settings, std::vector<OdGePoint2d>& outline,
                        std::vector<OdGePoint2d>& printable)
{
    outline.clear();
    printable.clear();
    if (settings == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    settings->getPlotPaperSize(width, height);
    // Written as negated comparisons so that a NaN size is rejected too.
    if (!(width > 0.0) || !(height > 0.0))
        return;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
    settings->getPlotPaperMargins(left, bottom, right, top);
    const auto corners = [](std::vector<OdGePoint2d>& points, double x0, double y0, double x1,
                            double y1)
    {
        points = {OdGePoint2d(x0, y0), OdGePoint2d(x1, y0), OdGePoint2d(x1, y1),
                  OdGePoint2d(x0, y1)};
    };
    // The origin is the lower left corner of the printable area. Paper of 210 by 297 with margins
    // of 5 at the sides and 10 at top and bottom runs from (-5, -10) to (205, 287), its printable
    // part from (0, 0) to (200, 277).
    corners(outline, -left, -bottom, width - left, height - bottom);
    corners(printable, 0.0, 0.0, width - left - right, height - bottom - top);
}
