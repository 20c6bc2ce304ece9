// The frame tracker's outline and kind, and the Shift state of the Shift tracker.

#include <TqCommandsBase/CTqBigCrossCursor.h>
#include <TqCommandsBase/CTqFrameTracker.h>
#include <TqCommandsBase/CTqPickboxCursor.h>
#include <TqCommandsBase/CTqShiftTracker.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace
{

OdArray<OdGePoint3d> points(std::initializer_list<OdGePoint3d> list)
{
    OdArray<OdGePoint3d> result;
    for (const OdGePoint3d& point : list)
        result.push_back(point);
    return result;
}

TEST(FrameTracker, ABoxFromTheFirstPointFollowsTheCursorInTheFirstPointsPlane)
{
    CTqFrameTracker frame(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(frame.GetFrameMode(), CTqFrameTracker::kFrameCorners);
    EXPECT_EQ(frame.GetColorMode(), CTqFrameTracker::kColorImplied);
    EXPECT_EQ(frame.GetPoints(), points({OdGePoint3d(1, 2, 3)}));
    EXPECT_EQ(frame.GetOutline(OdGePoint3d(4, 6, 9)),
              points({OdGePoint3d(1, 2, 3), OdGePoint3d(4, 2, 3), OdGePoint3d(4, 6, 3),
                      OdGePoint3d(1, 6, 3)}));
    EXPECT_TRUE(frame.IsOutlineClosed());
    EXPECT_EQ(frame.GetName(), L"CTqFrameTracker");
}

TEST(FrameTracker, AnImpliedFrameIsAWindowToTheRightAndACrossingToTheLeft)
{
    const struct
    {
        CTqFrameTracker::_ColorMode given;
        double cursorX;
        CTqFrameTracker::_ColorMode drawn;
    } cases[] = {
        {CTqFrameTracker::kColorImplied, 5, CTqFrameTracker::kColorWindow},
        {CTqFrameTracker::kColorImplied, 1, CTqFrameTracker::kColorWindow},
        {CTqFrameTracker::kColorImplied, -5, CTqFrameTracker::kColorCrossing},
        {CTqFrameTracker::kColorCrossing, 5, CTqFrameTracker::kColorCrossing},
        {CTqFrameTracker::kColorWindow, -5, CTqFrameTracker::kColorWindow},
        {CTqFrameTracker::kColorFence, -5, CTqFrameTracker::kColorFence},
    };
    const OdArray<OdGePoint3d> first = points({OdGePoint3d(1, 1, 0)});
    for (const auto& entry : cases)
    {
        CTqFrameTracker frame(CTqFrameTracker::kFrameCorners, entry.given, first);
        EXPECT_EQ(frame.GetEffectiveColorMode(OdGePoint3d(entry.cursorX, 7, 0)), entry.drawn)
            << int(entry.given) << " at " << entry.cursorX;
    }
}

TEST(FrameTracker, PolygonAndFenceFollowTheCallersArrayAsItGrows)
{
    OdArray<OdGePoint3d> vertices = points({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)});
    CTqFrameTracker polygon(CTqFrameTracker::kFramePolygon, CTqFrameTracker::kColorWindow,
                            vertices);
    CTqFrameTracker fence(CTqFrameTracker::kFrameFence, CTqFrameTracker::kColorFence, vertices);
    vertices.push_back(OdGePoint3d(4, 4, 0));

    const OdArray<OdGePoint3d> expected = points(
        {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0), OdGePoint3d(0, 9, 0)});
    EXPECT_EQ(polygon.GetOutline(OdGePoint3d(0, 9, 0)), expected);
    EXPECT_EQ(fence.GetOutline(OdGePoint3d(0, 9, 0)), expected);
    EXPECT_TRUE(polygon.IsOutlineClosed());
    EXPECT_FALSE(fence.IsOutlineClosed());
    EXPECT_EQ(polygon.GetFirstPoint(), OdGePoint3d(0, 0, 0));
}

TEST(FrameTracker, AnEmptyArrayStartsAtTheOrigin)
{
    const OdArray<OdGePoint3d> none;
    CTqFrameTracker frame(CTqFrameTracker::kFramePolygon, CTqFrameTracker::kColorCrossing, none);
    EXPECT_EQ(frame.GetFirstPoint(), OdGePoint3d());
    EXPECT_EQ(frame.GetOutline(OdGePoint3d(2, 2, 0)), points({OdGePoint3d(2, 2, 0)}));
}

TEST(CursorTrackers, AreToldApartByName)
{
    EXPECT_EQ(CTqPickboxCursor().GetName(), L"CTqPickboxCursor");
    EXPECT_EQ(CTqBigCrossCursor().GetName(), L"CTqBigCrossCursor");
    CTqShiftTracker shift;
    EXPECT_EQ(static_cast<CTqTracker&>(shift).GetName(), L"CTqShiftTracker");
}

void send(QEvent& event)
{
    QObject receiver;
    QCoreApplication::sendEvent(&receiver, &event);
}

TEST(ShiftTracker, FollowsShiftThroughKeysAndMouseEvents)
{
    CTqShiftTracker tracker;
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    send(shiftDown);
    EXPECT_TRUE(tracker.IsShiftPressed()) << "the press of Shift itself counts";
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    send(shiftUp);
    EXPECT_FALSE(tracker.IsShiftPressed());

    const struct
    {
        Qt::KeyboardModifiers modifiers;
        bool shift;
    } cases[] = {
        {Qt::ShiftModifier, true},
        {Qt::ControlModifier, false},
        {Qt::ShiftModifier | Qt::ControlModifier, true},
        {Qt::NoModifier, false},
    };
    for (const auto& entry : cases)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, entry.modifiers);
        send(press);
        EXPECT_EQ(tracker.IsShiftPressed(), entry.shift) << int(entry.modifiers);
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, entry.modifiers);
        send(letter);
        EXPECT_EQ(tracker.IsShiftPressed(), entry.shift) << int(entry.modifiers);
    }
}

TEST(ShiftTracker, StopsWatchingWhenDeleted)
{
    auto tracker = std::make_unique<CTqShiftTracker>();
    tracker.reset();
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    send(shiftDown); // reaches no deleted filter
    CTqShiftTracker fresh;
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    send(shiftUp);
    EXPECT_FALSE(fresh.IsShiftPressed());
}

} // namespace
