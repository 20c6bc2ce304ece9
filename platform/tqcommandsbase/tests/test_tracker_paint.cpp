// The trackers draw over the drawing: a display device paints its input-point
// manager's trackers into the widget image at the pixels where the view shows their
// points.

#include <TqCommandsBase/CTqBigCrossCursor.h>
#include <TqCommandsBase/CTqFrameTracker.h>
#include <TqCommandsBase/CTqLastPointTracker.h>
#include <TqCommandsBase/CTqPickboxCursor.h>
#include <TqCommandsBase/CTqUserIOLineTracker.h>

#include <TqRenderBase/CTqInputPointManagerImpl.h>

#include "../../tqrenderbase/tests/test_view_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// A 200 x 100 pixel view, one drawing unit per pixel, the origin in the middle (y up);
// the cursor is moved by mouse events.
class TrackerPaint : public viewtest::ShownDrawing
{
protected:
    void SetUp() override
    {
        ShownDrawing::SetUp();
        LookAt(OdGePoint3d::kOrigin);
        device->AddReactor(&manager);
    }
    void TearDown() override
    {
        device->RemoveReactor(&manager);
        ShownDrawing::TearDown();
    }

    // The cursor at a drawing point.
    void MoveTo(double x, double y)
    {
        const OdGePoint2d pixel = device->GetActiveView()->WorldToScreen(OdGePoint3d(x, y, 0));
        QMouseEvent move(QEvent::MouseMove, QPointF(pixel.x, pixel.y), QPointF(pixel.x, pixel.y),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        manager.UpdateTrackers(&move);
    }
    QImage Paint()
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        device->Paint(painter);
        return image;
    }
    // Pixel of a drawing point in this view.
    static QPoint At(double x, double y) { return QPoint(int(x + kWidth / 2), int(kHeight / 2 - y)); }
    static bool Ink(const QImage& image, const QPoint& p)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const QPoint q = p + QPoint(dx, dy);
                if (image.rect().contains(q) && image.pixelColor(q) != QColor(Qt::black))
                    return true;
            }
        return false;
    }

    CTqInputPointManagerImpl manager{&document};
};

TEST_F(TrackerPaint, AFrameFromItsFirstPointToTheCursorIsPainted)
{
    CTqFrameTracker frame(OdGePoint3d(-40, -20, 0));
    manager.AddTracker(&frame, false);
    MoveTo(30, 25);
    const QImage image = Paint();
    // Corners and edge middles of the box from (-40, -20) to (30, 25).
    for (const QPoint& p : {At(-40, -20), At(30, -20), At(30, 25), At(-40, 25), At(-5, -20),
                            At(30, 0), At(-5, 25), At(-40, 0)})
        EXPECT_TRUE(Ink(image, p)) << p.x() << "," << p.y();
    EXPECT_FALSE(Ink(image, At(60, 0))) << "outside the box";
    EXPECT_FALSE(Ink(image, At(-80, 40))) << "outside the box";

    // The frame follows the cursor; removed, it is painted no more.
    MoveTo(60, 40);
    EXPECT_TRUE(Ink(Paint(), At(60, 10)));
    manager.RemoveTracker(&frame);
    EXPECT_FALSE(Ink(Paint(), At(60, 10)));
}

TEST_F(TrackerPaint, AWindowIsSolidACrossingDashedAFenceOpen)
{
    OdArray<OdGePoint3d> fencePoints;
    fencePoints.push_back(OdGePoint3d(-60, -30, 0));
    CTqFrameTracker fence(CTqFrameTracker::kFrameFence, CTqFrameTracker::kColorFence, fencePoints);
    manager.AddTracker(&fence, false);
    MoveTo(60, -30);
    QImage image = Paint();
    EXPECT_TRUE(Ink(image, At(0, -30))) << "the fence line";
    manager.RemoveTracker(&fence);

    // A crossing (cursor left of the first point) leaves gaps in the line along its
    // edge; a window does not.
    const auto gapsAlongBottom = [&](const QImage& painted)
    {
        int gaps = 0;
        for (int x = -45; x <= 45; ++x)
        {
            bool line = false;
            for (int dy = -1; dy <= 1; ++dy)
                line = line || painted.pixelColor(At(x, -30) + QPoint(0, dy)) == QColor(Qt::white);
            gaps += line ? 0 : 1;
        }
        return gaps;
    };
    CTqFrameTracker window(OdGePoint3d(-50, -30, 0));
    manager.AddTracker(&window, false);
    MoveTo(50, 30);
    EXPECT_EQ(gapsAlongBottom(Paint()), 0);
    manager.RemoveTracker(&window);

    CTqFrameTracker crossing(OdGePoint3d(50, -30, 0));
    manager.AddTracker(&crossing, false);
    MoveTo(-50, 30);
    EXPECT_GT(gapsAlongBottom(Paint()), 10);
}

TEST_F(TrackerPaint, CursorsAndTheRubberLineFollowTheCursor)
{
    const struct
    {
        const char* name;
        std::function<CTqTracker*()> make;
        std::vector<QPoint> inked;
        std::vector<QPoint> clear;
    } cases[] = {
        // PICKBOX 3 without host services: the square's sides 3 pixels off the cursor.
        {"pickbox", [] { return new CTqPickboxCursor(); },
         {At(10, 10) + QPoint(3, 0), At(10, 10) + QPoint(-3, 0), At(10, 10) + QPoint(0, 3)},
         {At(10, 10), At(10, 10) + QPoint(8, 0)}},
        {"big cross", [] { return new CTqBigCrossCursor(); },
         {At(-99, 10), At(99, 10), At(10, 49), At(10, -49)},
         {At(-50, -30)}},
        {"rubber line", [] { return new CTqUserIOLineTracker(nullptr, OdGePoint3d(-50, -30, 0), false, true); },
         {At(-50, -30), At(-20, -10), At(10, 10)},
         {At(-50, 10), At(50, -30)}},
        // A recalled point is crossed where it lies, not at the cursor; none, nothing.
        {"recalled point",
         []
         {
             auto* tracker = new CTqLastPointTracker();
             const OdGePoint3d recalled(-50, -30, 0);
             tracker->SetPoint(&recalled);
             return tracker;
         },
         {At(-50, -30), At(-50, -30) + QPoint(3, 3), At(-50, -30) + QPoint(-3, 3)},
         {At(10, 10), At(-50, -30) + QPoint(0, 4)}},
        {"no recalled point", [] { return new CTqLastPointTracker(); },
         {},
         {At(10, 10), At(-50, -30)}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CTqTracker> tracker(c.make());
        manager.AddTracker(tracker.get(), false);
        MoveTo(10, 10);
        const QImage image = Paint();
        for (const QPoint& p : c.inked)
            EXPECT_TRUE(Ink(image, p)) << c.name << " at " << p.x() << "," << p.y();
        for (const QPoint& p : c.clear)
            EXPECT_FALSE(Ink(image, p)) << c.name << " at " << p.x() << "," << p.y();
        manager.RemoveTracker(tracker.get());
    }
}

} // namespace
