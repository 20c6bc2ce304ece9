// The drawing grid under a view's entities: spacing, major lines, limits, density
// and thinning, and that it shows on screen only while GRIDMODE is on.

#include "test_view_support.h"

#include "../src/GridPicture.h"

#include <TqRenderBase/CTqDisplayContext.h>

#include <OdRoot/OdResBuf.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace
{
using viewtest::ShownDrawing;

const QColor kGridTestBlack(0, 0, 0);
const QColor kGridTestWhite(255, 255, 255);

// One drawing unit per pixel, the drawing's origin at pixel (100, 50), y up.
OdGeMatrix3d gridTestDevice()
{
    OdGeMatrix3d m;
    m.entry[0][0] = 1.0;
    m.entry[0][3] = 100.0;
    m.entry[1][1] = -1.0;
    m.entry[1][3] = 50.0;
    return m;
}

tqrenderbase::GridLook gridTestLook(double spacing)
{
    tqrenderbase::GridLook grid;
    grid.shown = true;
    grid.spacing = OdGePoint2d(spacing, spacing);
    grid.major = 3;
    grid.beyondLimits = true;
    grid.limitsLow = OdGePoint2d(0, 0);
    grid.limitsHigh = OdGePoint2d(50, 30);
    return grid;
}

QImage gridTestPaint(const tqrenderbase::GridLook& grid)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(kGridTestBlack);
    QPainter painter(&image);
    tqrenderbase::PaintGrid(painter, grid, gridTestDevice(), 200, 100, kGridTestBlack, kGridTestWhite);
    return image;
}

// The grid columns (drawing x) that show ink in the row of drawing y.
std::vector<int> gridTestColumns(const QImage& image, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, 50 - y) != kGridTestBlack)
            columns.push_back(x - 100);
    return columns;
}
} // namespace

TEST(GridPicture, LinesFollowSpacingLimitsAndDensity)
{
    using Columns = std::vector<int>;
    const struct
    {
        const char* name;
        double spacing;
        bool beyondLimits;
        bool adaptive;
        int row;
        Columns columns;
    } cases[] = {
        {"every spacing across the view", 25, true, false, 5, {-100, -75, -50, -25, 0, 25, 50, 75}},
        {"within the limits", 25, false, false, 5, {0, 25, 50}},
        {"nothing outside the limits", 25, false, false, -5, {}},
        {"too dense to draw", 1, true, false, 5, {}},
        // Thinned to every third line, twice, until they stand 8 pixels apart.
        {"thinned", 1, true, true, 5, {-99, -90, -81, -72, -63, -54, -45, -36, -27, -18, -9, 0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 99}},
        {"far enough apart is not thinned", 10, true, true, 5,
         {-100, -90, -80, -70, -60, -50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        tqrenderbase::GridLook grid = gridTestLook(entry.spacing);
        grid.beyondLimits = entry.beyondLimits;
        grid.adaptive = entry.adaptive;
        // The row lies between the horizontal lines: only the vertical ones cross it.
        const std::vector<int> found = gridTestColumns(gridTestPaint(grid), entry.row);
        EXPECT_EQ(found, entry.columns);
    }
}

TEST(GridPicture, EveryMajorLineFromTheBaseIsStronger)
{
    tqrenderbase::GridLook grid = gridTestLook(10);
    grid.base = OdGePoint2d(5, 0);
    const QImage image = gridTestPaint(grid);
    const QColor major = image.pixelColor(100 + 5, 45);
    const QColor minor = image.pixelColor(100 + 15, 45);
    EXPECT_NE(minor, kGridTestBlack);
    EXPECT_GT(major.red(), minor.red());
    EXPECT_EQ(image.pixelColor(100 + 35, 45), major);
    EXPECT_EQ(image.pixelColor(100 - 25, 45), major);
    EXPECT_EQ(image.pixelColor(100, 45), kGridTestBlack);

    grid.shown = false;
    EXPECT_TRUE(gridTestColumns(gridTestPaint(grid), 5).empty());
}

// On screen the grid lies under the drawing while GRIDMODE is on; an image made of the
// drawing has none.
TEST_F(ShownDrawing, TheGridShowsOnScreenWhileGridModeIsOn)
{
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    LookAt({0, 0, 0});
    OdResBufPtr unit = OdResBuf::newRb(OdResBuf::kRtPoint);
    unit->setCoords(20.0, 20.0, 0.0);
    drawing->setSysVar(OdString(L"GRIDUNIT"), unit.get());
    const auto inkAt = [&](int x, int y) { return widget->grab().toImage().pixelColor(x, y) != kGridTestBlack; };

    EXPECT_FALSE(inkAt(100, 45));
    drawing->setSysVar(OdString(L"GRIDMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 1).get());
    EXPECT_TRUE(inkAt(100, 45));
    EXPECT_TRUE(inkAt(120, 45));
    EXPECT_FALSE(inkAt(110, 45));
    EXPECT_FALSE(Render().pixelColor(100, 45) != kGridTestBlack);
    drawing->setSysVar(OdString(L"GRIDMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 0).get());
    EXPECT_FALSE(inkAt(100, 45));
    device.release();
}
