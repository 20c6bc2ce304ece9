// The real-time pan: the tracker moves the view with the cursor while a button is
// held and asks once for the end when the middle button is released or Escape is
// pressed; "'._PAN_INTERNAL" lists it for its wait. ZOOM All shows limits and drawing.

#include "CommandTestSupport.h"

#include "TqPanCommand.h"
#include "TqPanInternalCommand.h"
#include "TqRealtimePanTracker.h"
#include "TqZoomCommand.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqHitTestInfoImpl.h>
#include <TqRenderBase/CTqView.h>

#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCancel.h>
#include <OdGe/OdGePoint2d.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <vector>

using namespace commandtest;

namespace
{

// A 200 x 100 pixel view, one drawing unit per pixel, the origin in the middle.
class RealtimePan : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        device = CTqDisplayDeviceImpl::Create(&document, document.drawing.get());
        device->SetDeviceRect(QPoint(0, 100), QPoint(200, 0));
        device->ShowLayout(document.drawing->currentLayoutId());
        View()->SetView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 200, 100);
    }
    void TearDown() override
    {
        device.release();
        CommandTest::TearDown();
    }
    CTqView* View() { return device->GetActiveView(); }

    // One mouse event at a pixel, with the buttons held after it.
    void Mouse(CTqTracker& tracker, QEvent::Type type, double x, double y, Qt::MouseButton button,
               Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), button, held, Qt::NoModifier);
        hit.FromEvent(&event);
        tracker.Update(nullptr, &hit);
    }
    void Move(CTqTracker& tracker, double x, double y, Qt::MouseButtons held)
    {
        Mouse(tracker, QEvent::MouseMove, x, y, Qt::NoButton, held);
    }

    OdSmartPtr<CTqDisplayDeviceImpl> device;
    CTqHitTestInfoImpl hit;
};

TEST_F(RealtimePan, TheDrawingFollowsTheCursorWhileAButtonIsHeld)
{
    int ends = 0;
    CTqRealtimePanTracker tracker(View(), [&ends] { ++ends; });
    const struct
    {
        const char* name;
        Qt::MouseButtons held;
        bool moves;
    } cases[] = {
        {"middle", Qt::MiddleButton, true},
        {"left", Qt::LeftButton, true},
        {"none", Qt::NoButton, false},
        {"right", Qt::RightButton, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Move(tracker, 50, 50, c.held);
        const OdGePoint3d grabbed = View()->ScreenToWorld(OdGePoint2d(50, 50));
        Move(tracker, 80, 30, c.held);
        Move(tracker, 90, 20, c.held);
        const OdGePoint3d under = View()->ScreenToWorld(OdGePoint2d(90, 20));
        if (c.moves)
            EXPECT_TRUE(under.isEqualTo(grabbed, OdGeTol(1e-9)))
                << under.x << "," << under.y << " for " << grabbed.x << "," << grabbed.y;
        else
            EXPECT_FALSE(under.isEqualTo(grabbed, OdGeTol(1e-9)));
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(RealtimePan, MiddleReleaseOrEscapeEndsThePanOnce)
{
    for (const bool escape : {false, true})
    {
        int ends = 0;
        CTqRealtimePanTracker tracker(View(), [&ends] { ++ends; });
        Move(tracker, 10, 10, Qt::MiddleButton);
        Mouse(tracker, QEvent::MouseButtonRelease, 10, 10, Qt::LeftButton, Qt::MiddleButton);
        EXPECT_EQ(ends, 0) << "a left release ends nothing";
        if (escape)
        {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            hit.FromEvent(&key);
            tracker.Update(nullptr, &hit);
            EXPECT_TRUE(hit.IsKeyboardInputTaken()) << "the pan's Escape is no cancel as well";
        }
        else
            Mouse(tracker, QEvent::MouseButtonRelease, 10, 10, Qt::MiddleButton, Qt::NoButton);
        EXPECT_EQ(ends, 1) << escape;
        EXPECT_TRUE(tracker.HasEnded());
        const OdGePoint3d before = View()->GetTarget();
        Move(tracker, 10, 10, Qt::LeftButton);
        Move(tracker, 60, 10, Qt::LeftButton);
        Mouse(tracker, QEvent::MouseButtonRelease, 60, 10, Qt::MiddleButton, Qt::NoButton);
        EXPECT_EQ(ends, 1) << "nothing follows the end";
        EXPECT_EQ(View()->GetTarget(), before);
    }
}

TEST_F(RealtimePan, TheCommandWaitsWithThePanTrackerListed)
{
    OdStaticRxObject<CTqPanInternalCommand> command;
    EXPECT_EQ(command.globalName(), OdString(L"_PAN_INTERNAL"));
    EXPECT_NE(command.flags() & OdEdCommand::kTransparent, 0);
    EXPECT_NE(command.flags() & CTqCommand::kHidden, 0);
    std::vector<CTqString> listed;
    io().whileString = [&](std::vector<CTqTracker*>* trackers)
    {
        ASSERT_NE(trackers, nullptr);
        for (CTqTracker* tracker : *trackers)
            listed.push_back(tracker->GetName());
        // The held middle button drags the drawing 30 pixels to the right.
        Move(*trackers->front(), 100, 50, Qt::MiddleButton);
        Move(*trackers->front(), 130, 50, Qt::MiddleButton);
    };
    const OdGePoint3d before = View()->GetTarget();
    Queue({Enter()});
    command.execute(&document);
    ASSERT_EQ(listed, std::vector<CTqString>{CTqString(L"CTqRealtimePanTracker")});
    EXPECT_TRUE(View()->GetTarget().isEqualTo(before - OdGeVector3d(30, 0, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(io().answers.empty());
}

TEST_F(RealtimePan, WithoutAViewTheCommandAsksNothing)
{
    device.release();
    OdStaticRxObject<CTqPanInternalCommand> command;
    command.execute(&document);
    EXPECT_TRUE(io().prompts.empty());
}

// ZOOM and PAN in a document that shows no view still read their answers, so that a
// script's option or point after them never runs as a command; they then say why
// nothing moved. A cancel ends them as a cancel, silently.
TEST_F(RealtimePan, WithoutAViewZoomAndPanTakeTheirAnswersAndSaySo)
{
    device.release();
    struct Case
    {
        const char* name;
        std::function<void()> run;
        std::vector<Answer> answers;
        const char* message;
    };
    const Case cases[] = {
        {"ZOOM E", [this] { OdStaticRxObject<CTqZoomCommand>().execute(&document); },
         {Keyword(L"_Extents")}, "no view to zoom"},
        {"ZOOM point", [this] { OdStaticRxObject<CTqZoomCommand>().execute(&document); },
         {At(1, 1)}, "no view to zoom"},
        {"ZOOM cancelled", [this] { OdStaticRxObject<CTqZoomCommand>().execute(&document); },
         {Cancel()}, nullptr},
        {"PAN", [this] { OdStaticRxObject<CTqPanCommand>().execute(&document); },
         {At(0, 0), At(5, 5)}, "no view to pan"},
        {"PAN cancelled", [this] { OdStaticRxObject<CTqPanCommand>().execute(&document); },
         {Cancel()}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        io() = ScriptedIO();
        for (const Answer& a : c.answers)
            io().answers.push_back(a);
        if (c.message != nullptr)
            c.run();
        else
            EXPECT_THROW(c.run(), OdEdCancel);
        EXPECT_TRUE(io().answers.empty());
        EXPECT_EQ(io().prompts.size(), c.answers.size());
        if (c.message != nullptr)
            EXPECT_TRUE(Wrote(c.message));
        else
            EXPECT_TRUE(io().written.empty());
    }
}

// ZOOM All shows the drawing's limits joined with everything drawn, in the 200 x 100
// pixel view: the limits alone while the drawing lies inside them.
using ZoomAll = RealtimePan;

TEST_F(ZoomAll, TheViewShowsTheLimitsAndEverythingDrawn)
{
    auto zoomAll = [this]()
    {
        Queue({Keyword(L"_All")});
        OdStaticRxObject<CTqZoomCommand>().execute(&document);
        EXPECT_TRUE(io().answers.empty());
    };
    auto line = [this](double x1, double y1, double x2, double y2)
    {
        OdDbLinePtr entity = OdDbLine::createObject();
        entity->setStartPoint(OdGePoint3d(x1, y1, 0));
        entity->setEndPoint(OdGePoint3d(x2, y2, 0));
        AddToModelSpace(document.drawing, entity.get());
    };
    document.drawing->setLIMMIN(OdGePoint2d(0, 0));
    document.drawing->setLIMMAX(OdGePoint2d(12, 9));
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        double centerX, centerY, height;
    };
    const Case cases[] = {
        // 12 by 9 in a view twice as wide as high: the height decides.
        {"empty drawing", [] {}, 6, 4.5, 9},
        {"inside the limits", [&] { line(1, 1, 5, 5); }, 6, 4.5, 9},
        // 0..100 by 0..9: the width decides.
        {"beyond the limits", [&] { line(0, 0, 100, 0); }, 50, 4.5, 50},
        // -20..100 by -30..9 joined.
        {"below and left", [&] { line(-20, -30, 0, 0); }, 40, -10.5, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.draw();
        View()->SetView(OdGePoint3d(500, 500, 1), OdGePoint3d(500, 500, 0), OdGeVector3d::kYAxis,
                        2, 1);
        zoomAll();
        EXPECT_NEAR(View()->GetTarget().x, c.centerX, 1e-6);
        EXPECT_NEAR(View()->GetTarget().y, c.centerY, 1e-6);
        EXPECT_NEAR(View()->GetFieldHeight(), c.height, 1e-6);
    }
}

} // namespace
