// The input-activity monitor: which events of this application set which activity,
// and that a reset forgets them.

#include "customization/TqUIImplEventHandlerLinux.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// The answers of CheckEvents for one kind at a time: buttons, wheel, move, keys.
struct ActivityMonitorAnswers
{
    // Also set by pointer moves and by the wheel, not just by presses and releases, as the cases
    // below show.
    bool buttons;
    bool wheel;
    bool move;
    bool keys;
    // Lets a single EXPECT_EQ compare all four answers at once.
    bool operator==(const ActivityMonitorAnswers&) const = default;
};

// Asks four times with one kind switched on each time, since a call with several kinds gives one
// combined answer. This relies on CheckEvents leaving the activity as it is.
ActivityMonitorAnswers activityMonitorAsk(CTqUIImplEventHandler& monitor)
{
    return {monitor.CheckEvents(true, false, false, false),
            monitor.CheckEvents(false, true, false, false),
            monitor.CheckEvents(false, false, true, false),
            monitor.CheckEvents(false, false, false, true)};
}

// The event carries no modifiers, even when the key is Shift or Control itself, so a monitor has
// to recognise those by the key code.
std::unique_ptr<QEvent> activityMonitorKey(QEvent::Type type, Qt::Key key)
{
    return std::make_unique<QKeyEvent>(type, key, Qt::NoModifier);
}

// held is the set of buttons down after the event, apart from the button that caused it. A move
// has no causing button; a release names the left button while held is already empty.
std::unique_ptr<QEvent> activityMonitorMouse(QEvent::Type type, Qt::MouseButtons held)
{
    return std::make_unique<QMouseEvent>(type, QPointF(3, 4), QPointF(3, 4),
                                         type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                         held, Qt::NoModifier);
}
} // namespace

// One monitor serves all cases, so each case also proves that the reset clears what the previous
// one set. The widget needs a running QApplication.
TEST(ActivityMonitor, EventsSetTheirActivityUntilTheNextReset)
{
    std::unique_ptr<CTqUIImplEventHandler> monitor(CreateEventHandler());
    QWidget target;
    const struct
    {
        const char* what;
        // A factory, so that each event is built when its case runs and is sent once.
        std::function<std::unique_ptr<QEvent>()> make;
        // In the order buttons, wheel, move, keys. A wheel turn is {true, true, false, false};
        // Shift or Control alone sets nothing.
        ActivityMonitorAnswers answers;
    } cases[] = {
        {"pointer moved", [] { return activityMonitorMouse(QEvent::MouseMove, Qt::NoButton); },
         {true, false, true, false}},
        {"dragged", [] { return activityMonitorMouse(QEvent::MouseMove, Qt::LeftButton); },
         {true, false, true, false}},
        {"button down", [] { return activityMonitorMouse(QEvent::MouseButtonPress, Qt::LeftButton); },
         {true, false, false, false}},
        {"button up", [] { return activityMonitorMouse(QEvent::MouseButtonRelease, Qt::NoButton); },
         {true, false, false, false}},
        {"wheel",
         []
         {
             // The pixel delta is empty; the turn is in the angle delta, in eighths of a degree,
             // so 120 is 15 degrees.
             return std::make_unique<QWheelEvent>(QPointF(1, 1), QPointF(1, 1), QPoint(),
                                                  QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                                  Qt::NoScrollPhase, false);
         },
         {true, true, false, false}},
        {"key down", [] { return activityMonitorKey(QEvent::KeyPress, Qt::Key_A); },
         {false, false, false, true}},
        {"key up", [] { return activityMonitorKey(QEvent::KeyRelease, Qt::Key_A); },
         {false, false, false, true}},
        {"key taken by a shortcut",
         [] { return activityMonitorKey(QEvent::ShortcutOverride, Qt::Key_F2); },
         {false, false, false, true}},
        {"shift alone", [] { return activityMonitorKey(QEvent::KeyPress, Qt::Key_Shift); },
         {false, false, false, false}},
        {"control released", [] { return activityMonitorKey(QEvent::KeyRelease, Qt::Key_Control); },
         {false, false, false, false}},
        {"window shown", [] { return std::make_unique<QEvent>(QEvent::Show); },
         {false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        // On the first pass this also drops anything noted while the widget was made.
        monitor->ResetEvents();
        EXPECT_EQ(activityMonitorAsk(*monitor), (ActivityMonitorAnswers{false, false, false, false}))
            << c.what << ": a reset clears every kind";
        std::unique_ptr<QEvent> event = c.make();
        // sendEvent delivers before it returns, so the answers can be read at once. It does not
        // take ownership; the event is freed at the end of the pass.
        QCoreApplication::sendEvent(&target, event.get());
        EXPECT_EQ(activityMonitorAsk(*monitor), c.answers) << c.what;
        EXPECT_EQ(activityMonitorAsk(*monitor), c.answers) << c.what << ": asking clears nothing";
        // With several kinds asked for, one that is set is enough: the wheel case gives true,
        // "shift alone" gives false.
        EXPECT_EQ(monitor->CheckEvents(true, true, true, true),
                  c.answers.buttons || c.answers.wheel || c.answers.move || c.answers.keys)
            << c.what;
    }
}

// Here no reset comes between the events, so their activities add up.
TEST(ActivityMonitor, ActivityAddsUpAndADeletedMonitorWatchesNoMore)
{
    auto monitor = std::make_unique<CTqUIImplEventHandlerLinux>();
    QWidget target;
    monitor->ResetEvents();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &key);
    // Turned the other way than in the case above; the direction makes no difference.
    QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&target, &wheel);
    // The key set keys, and the wheel set buttons and wheel without clearing it. Nothing moved, so
    // move stays false.
    EXPECT_EQ(activityMonitorAsk(*monitor), (ActivityMonitorAnswers{true, true, false, true}));
    // This reset belongs to the unique_ptr and deletes the monitor; it is not ResetEvents. The
    // widget and the key event outlive it and are used once more below.
    monitor.reset();
    // The filter is gone with the monitor: events go on without it.
    QCoreApplication::sendEvent(&target, &key);
}
