#include "SheetViewports.h"
#include "test_view_support.h"

#include <OdDb/OdDbLayerTableRecord.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <string>

namespace
{
using viewtest::ShownDrawing;

const QColor kInkColour(255, 255, 255);
constexpr double kViewTol = 1e-9;
constexpr double kQuarterTurn = 1.5707963267948966;

bool InkNearPixel(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && image.pixelColor(p) == kInkColour)
                return true;
        }
    return false;
}

// A sheet shown at one unit per pixel around its origin (pixel 100, 50), with one
// floating viewport: its frame 100 x 50 around the origin (pixels 50..150 across,
// 25..75 down), looking at model point (500, 500) with a view height of 25, so that
// one model unit is two sheet units.
class SheetViewport : public ShownDrawing
{
protected:
    OdDbObjectId ShowSheet(const std::function<void(OdDbViewport&)>& shape = nullptr)
    {
        viewport = ShowSheetWithFloatingViewport(
            drawing.get(), device.get(),
            [&](OdDbViewport& sheet, OdDbViewport& window)
            {
                sheet.setWidth(400);
                sheet.setHeight(200);
                sheet.setOn();
                window.setWidth(100);
                window.setHeight(50);
                window.setViewCenter(OdGePoint2d(500, 500));
                window.setViewHeight(25);
                window.setOn();
                if (shape)
                    shape(window);
            });
        LookAt({0, 0, 0});
        return viewport;
    }
    OdDbViewportPtr Viewport() const
    {
        return OdDbViewport::cast(viewport.safeOpenObject().get());
    }

    OdDbObjectId viewport;
};
} // namespace

// Model space is drawn inside the frame, where the viewport's view puts it, and
// clipped to the frame.
TEST_F(SheetViewport, ModelSpaceIsDrawnInsideTheFrameAtTheViewportsView)
{
    Line({490, 500, 0}, {510, 500, 0});
    Line({400, 510, 0}, {600, 510, 0});
    ShowSheet();
    const QImage image = Render();
    EXPECT_TRUE(InkNearPixel(image, 85, 50)) << "short line, left half";
    EXPECT_TRUE(InkNearPixel(image, 115, 50)) << "short line, right half";
    EXPECT_FALSE(InkNearPixel(image, 125, 50)) << "past the short line's end, at twice its size";
    EXPECT_TRUE(InkNearPixel(image, 100, 30)) << "long line inside the frame";
    EXPECT_FALSE(InkNearPixel(image, 30, 30)) << "long line left of the frame";
    EXPECT_FALSE(InkNearPixel(image, 170, 30)) << "long line right of the frame";
    EXPECT_FALSE(InkNearPixel(image, 100, 90)) << "below the frame";
}

// The view centre is taken about the view target, and the twist turns the model.
TEST_F(SheetViewport, TargetAndTwistPlaceTheModel)
{
    Line({500, 500, 0}, {510, 500, 0});
    const struct
    {
        const char* name;
        OdGePoint3d target;
        OdGePoint2d viewCenter;
        double twist;
        QPoint ink, none;
    } cases[] = {
        {"plain", {0, 0, 0}, {500, 500}, 0.0, {115, 50}, {100, 35}},
        {"target", {100, 0, 0}, {400, 500}, 0.0, {115, 50}, {100, 35}},
        // The view centre lies in the turned display coordinates.
        {"twist", {0, 0, 0}, {500, -500}, kQuarterTurn, {100, 65}, {115, 50}},
    };
    ShowSheet();
    for (const auto& c : cases)
    {
        {
            OdDbViewportPtr window = OdDbViewport::cast(viewport.safeOpenObject(OdDb::kForWrite).get());
            window->setViewTarget(c.target);
            window->setViewCenter(c.viewCenter);
            window->setTwistAngle(c.twist);
        }
        const QImage image = Render();
        EXPECT_TRUE(InkNearPixel(image, c.ink.x(), c.ink.y())) << c.name;
        EXPECT_FALSE(InkNearPixel(image, c.none.x(), c.none.y())) << c.name;
    }
}

// A viewport that is off (by its status or by its flags), or on a frozen layer, shows
// nothing; on a layer that is only off, it hides its frame and keeps showing its view.
// The layers it freezes and those off or frozen in the drawing are left out of it alone.
TEST_F(SheetViewport, HiddenViewportsAndLayersShowNothingInside)
{
    constexpr OdInt64 kOffFlag = 0x20000;
    enum Switch
    {
        kOn,
        kStatusOff,
        kFlagOff,
        kOffScreen // status -1: on, left out of the last regeneration
    };
    const OdDbObjectId line = Line({500, 500, 0}, {510, 500, 0});
    const OdDbObjectId frozenHere = Layer(L"FrozenHere", 7);
    const OdDbObjectId off = Layer(L"Off", 7, true);
    const OdDbObjectId frozen = Layer(L"Frozen", 7, false, true);
    const struct
    {
        const char* name;
        OdDbObjectId lineLayer;
        OdDbObjectId viewportLayer;
        Switch viewport;
        bool shown;
        bool frameShown;
    } cases[] = {
        {"shown", {}, {}, kOn, true, true},
        {"viewport off", {}, {}, kStatusOff, false, false},
        {"viewport off by its flags", {}, {}, kFlagOff, false, false},
        {"viewport on but off the screen when saved", {}, {}, kOffScreen, true, true},
        {"viewport on a layer that is off", {}, off, kOn, true, false},
        {"viewport on a frozen layer", {}, frozen, kOn, false, false},
        {"line on a layer frozen in the viewport", frozenHere, {}, kOn, false, true},
        {"line on a layer that is off", off, {}, kOn, false, true},
        {"line on a frozen layer", frozen, {}, kOn, false, true},
    };
    ShowSheet([&](OdDbViewport& window)
              { window.itemsForUpdate().push_back(OdDbDxfItem(331, static_cast<OdDbStub*>(frozenHere))); });
    const OdDbObjectId layer0 = drawing->getLayerZeroId();
    for (const auto& c : cases)
    {
        PutOnLayer(line, c.lineLayer.isNull() ? layer0 : c.lineLayer);
        {
            OdDbViewportPtr window = OdDbViewport::cast(viewport.safeOpenObject(OdDb::kForWrite).get());
            window->setLayer(c.viewportLayer.isNull() ? layer0 : c.viewportLayer);
            window->setOn();
            if (c.viewport == kStatusOff)
                window->setOff();
            else if (c.viewport == kFlagOff)
                window->putField(OdDbViewport::kMarker, OdDbDxfItem(90, kOffFlag));
            else if (c.viewport == kOffScreen)
                window->putField(OdDbViewport::kMarker, OdDbDxfItem(68, OdInt64(-1)));
        }
        const QImage image = Render();
        EXPECT_EQ(InkNearPixel(image, 115, 50), c.shown) << c.name;
        EXPECT_EQ(InkNearPixel(image, 50, 50), c.frameShown) << c.name << ": the frame's left side";
    }
}

// The picture follows model space: an entity added, changed or erased shows so in
// the viewport at once.
TEST_F(SheetViewport, ThePictureFollowsChangesToModelSpace)
{
    ShowSheet();
    EXPECT_FALSE(InkNearPixel(Render(), 115, 50));
    const OdDbObjectId line = Line({500, 500, 0}, {510, 500, 0});
    EXPECT_TRUE(InkNearPixel(Render(), 115, 50)) << "added";
    OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setEndPoint({500, 510, 0});
    const QImage moved = Render();
    EXPECT_FALSE(InkNearPixel(moved, 115, 50)) << "moved away";
    EXPECT_TRUE(InkNearPixel(moved, 100, 35)) << "moved here";
    OdDbEntity::cast(line.safeOpenObject(OdDb::kForWrite).get())->erase();
    EXPECT_FALSE(InkNearPixel(Render(), 100, 35)) << "erased";
}

// Working through the floating viewport (CVPORT 2), zoom and pan change the view
// inside it and leave the sheet where it is; on the paper (CVPORT 1), or when the
// viewport's view is locked, they move the sheet's camera and leave the viewport alone.
TEST_F(SheetViewport, ZoomAndPanMoveTheViewportsViewWhileWorkingInIt)
{
    constexpr OdInt64 kLocked = 0x4000;
    const struct
    {
        const char* name;
        short cvport;
        bool locked;
        std::function<void(CTqView&)> act;
        OdGePoint2d viewCenter;
        double viewHeight;
    } cases[] = {
        // The model point under pixel (120, 50), (510, 500), stays under it.
        {"wheel zoom", 2, false, [](CTqView& v) { v.ZoomAt({120, 50}, 2.0); }, {505, 500}, 12.5},
        {"zoom about the centre", 2, false, [](CTqView& v) { v.Zoom(0.5); }, {500, 500}, 50},
        {"pan", 2, false, [](CTqView& v) { v.Pan({10, -4, 0}); }, {505, 498}, 25},
        {"drag pan", 2, false,
         [](CTqView& v) { v.Pan(v.ScreenToWorld({100, 50}) - v.ScreenToWorld({110, 50})); },
         {495, 500}, 25},
        {"wheel on the paper", 1, false, [](CTqView& v) { v.ZoomAt({120, 50}, 2.0); }, {500, 500}, 25},
        {"pan on the paper", 1, false, [](CTqView& v) { v.Pan({10, -4, 0}); }, {500, 500}, 25},
        {"wheel in a locked viewport", 2, true, [](CTqView& v) { v.ZoomAt({120, 50}, 2.0); },
         {500, 500}, 25},
        {"pan in a locked viewport", 2, true, [](CTqView& v) { v.Pan({10, -4, 0}); }, {500, 500}, 25},
    };
    ShowSheet();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            OdDbViewportPtr window = OdDbViewport::cast(viewport.safeOpenObject(OdDb::kForWrite).get());
            window->setViewCenter(OdGePoint2d(500, 500));
            window->setViewHeight(25);
            window->putField(OdDbViewport::kMarker, OdDbDxfItem(90, c.locked ? kLocked : OdInt64(0)));
        }
        LookAt({0, 0, 0});
        drawing->setCVPORT(c.cvport);
        CTqView* view = View();
        ASSERT_NE(view, nullptr);
        const OdGePoint3d target = view->GetTarget();
        const double field = view->GetFieldHeight();
        c.act(*view);
        OdDbViewportPtr window = Viewport();
        EXPECT_NEAR(window->viewCenter().x, c.viewCenter.x, kViewTol);
        EXPECT_NEAR(window->viewCenter().y, c.viewCenter.y, kViewTol);
        EXPECT_NEAR(window->viewHeight(), c.viewHeight, kViewTol);
        const bool viewportMoved =
            !window->viewCenter().isEqualTo(OdGePoint2d(500, 500)) || window->viewHeight() != 25;
        const bool sheetMoved = !view->GetTarget().isEqualTo(target) || view->GetFieldHeight() != field;
        EXPECT_NE(viewportMoved, sheetMoved);
    }
}

// The zoomed view is what the viewport then shows.
TEST_F(SheetViewport, TheZoomedViewIsDrawn)
{
    Line({500, 500, 0}, {510, 500, 0});
    ShowSheet();
    drawing->setCVPORT(2);
    View()->ZoomAt({100, 50}, 2.0);
    const QImage image = Render();
    EXPECT_TRUE(InkNearPixel(image, 135, 50)) << "ten model units are forty sheet units now";
    EXPECT_FALSE(InkNearPixel(image, 145, 50));
}
