// What the display device tells and draws besides the drawing: the viewport each view
// names, and outlines of objects moved elsewhere (the drag preview).

#include "test_view_support.h"

#include <OdDb/OdDbLayout.h>
#include <OdGi/OdGsClientViewInfo.h>

#include <QImage>
#include <QPainter>

namespace
{
using viewtest::ShownDrawing;

// Takes anything that is not pure black as ink, so the image must have a black background. The
// one-pixel margin allows for rounding when a line is rasterised.
bool DisplayHooksInkNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const QPoint p(x + dx, y + dy);
            // The bounds test comes first: outside the image pixelColor gives an invalid colour,
            // which differs from black and would count as ink.
            if (image.rect().contains(p) && image.pixelColor(p) != QColor(Qt::black))
                return true;
        }
    return false;
}
} // namespace

TEST_F(ShownDrawing, EachViewNamesTheViewportItShows)
{
    OdGsClientViewInfo info;
    View()->GetGsView()->clientViewInfo(info);
    EXPECT_EQ(info.viewportId, 2);
    EXPECT_EQ(info.viewportObjectId, static_cast<OdDbStub*>(drawing->activeViewportId()));

    OdDbObjectId paperLayout;
    {
        OdDbObjectPtr block = drawing->getPaperSpaceId().safeOpenObject();
        paperLayout = static_cast<OdDbBlockTableRecord*>(block.get())->getLayoutId();
    }
    device->ShowLayout(paperLayout);
    // ShowLayout replaces the view, so it is fetched anew; a pointer kept from before would
    // dangle.
    View()->GetGsView()->clientViewInfo(info);
    EXPECT_EQ(info.viewportId, 1);
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(paperLayout.openObject().get());
    ASSERT_FALSE(layout.isNull());
    // The overall viewport comes first, then the layout's active one, then the drawing's.
    const OdDbObjectId expected = !layout->overallVportId().isNull() ? layout->overallVportId()
                                  : !layout->activeViewportId().isNull()
                                      ? layout->activeViewportId()
                                      : drawing->activeViewportId();
    EXPECT_EQ(info.viewportObjectId, static_cast<OdDbStub*>(expected));
}

TEST_F(ShownDrawing, OutlinesAreDrawnWhereTheTransformTakesThem)
{
    LookAt({0, 0, 0});
    const OdDbObjectId line = Line({-50, 0, 0}, {-10, 0, 0});
    OdGeMatrix3d move;
    move.setToTranslation(OdGeVector3d(60, 20, 0));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, which could pass for ink.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // The null id checks that such an entry does not keep the line from being drawn.
        device->PaintOutlines(painter, {line, OdDbObjectId()}, move);
    }
    // (-50..-10, 0) moved to (10..50, 20): pixels (110..150, 30), dashed.
    int inked = 0;
    // Of these 37 columns over 20 must hit; each probe spans three, so gaps of one or two pixels
    // still count as inked.
    for (int x = 112; x <= 148; ++x)
        inked += DisplayHooksInkNear(image, x, 30) ? 1 : 0;
    EXPECT_GT(inked, 20);
    EXPECT_FALSE(DisplayHooksInkNear(image, 70, 50)) << "nothing at the original place";
}
