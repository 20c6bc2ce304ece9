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

// Far from the origin a double holds few digits: the grid is drawn where its lines keep
// their places, and nowhere else, and the painting always ends.
TEST(GridPicture, FarFromTheOriginLinesAreDrawnOnlyWhereTheyCanBeToldApart)
{
    const struct
    {
        const char* name;
        double at;          // drawing x and y shown at pixel (100, 50)
        double scale;       // pixels per drawing unit
        double spacing;
        OdGePoint3d origin; // of the grid's coordinate system
        std::vector<int> columns;
    } cases[] = {
        {"a thousand million out", 1.0e9, 1.0, 10.0, {},
         {-100, -90, -80, -70, -60, -50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"ten million million million out, half-unit lines", 1.0e16, 10.0, 0.5, {}, {}},
        {"past 2^52 with wide lines", 9.0e15, 1.0e-5, 1.0e6, {}, {}},
        {"past 2^53 with lines a unit apart", 1.0e17, 10.0, 1.0, {}, {}},
        {"a coordinate system far out", 0.0, 10.0, 0.5, {1.0e16, 1.0e16, 0.0}, {}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        tqrenderbase::GridLook grid = gridTestLook(entry.spacing);
        grid.adaptive = false;
        grid.origin = entry.origin;
        OdGeMatrix3d device;
        device.entry[0][0] = entry.scale;
        device.entry[0][3] = 100.0 - entry.scale * entry.at;
        device.entry[1][1] = -entry.scale;
        device.entry[1][3] = 50.0 + entry.scale * entry.at;
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(kGridTestBlack);
        {
            QPainter painter(&image);
            tqrenderbase::PaintGrid(painter, grid, device, 200, 100, kGridTestBlack,
                                    kGridTestWhite);
        }
        EXPECT_EQ(gridTestColumns(image, 5), entry.columns);
    }
}

// A view far out with GRIDMODE on is painted, with no grid where it cannot be drawn.
TEST_F(ShownDrawing, AViewFarFromTheOriginIsPaintedWithTheGridOn)
{
    std::unique_ptr<CTqDisplayContext> widget(
        CTqDisplayContext::CreateDisplayContext(nullptr, &document, CTqDisplayContext::kDefault));
    widget->resize(kWidth, kHeight);
    device->SetDisplayContext(widget.get());
    OdResBufPtr unit = OdResBuf::newRb(OdResBuf::kRtPoint);
    unit->setCoords(10.0, 10.0, 0.0);
    drawing->setSysVar(OdString(L"GRIDUNIT"), unit.get());
    drawing->setSysVar(OdString(L"GRIDMODE"), OdResBuf::newRb(OdResBuf::kRtShort, 1).get());
    LookAt({1.0e16 + 10.0, 1.0e16 + 10.0, 0.0}, 20.0);
    const QImage image = widget->grab().toImage();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixelColor(x, y) != kGridTestBlack ? 1 : 0;
    EXPECT_EQ(inked, 0);
    // Near the origin the same view has its grid.
    LookAt({10.0, 10.0, 0.0}, 20.0);
    EXPECT_NE(widget->grab().toImage().pixelColor(100, 50), kGridTestBlack);
    device.release();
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
