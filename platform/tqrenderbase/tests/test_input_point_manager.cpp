/*
 * Drives the input point manager without a window: trackers, mouse events and wait events are
 * handed to it directly and its state is read back. Most tests give it no document, since the
 * tracker list, hit-test data, pick set and base point can be checked without one. The
 * double-click test adds a document that reports a chosen command and a manager whose pending
 * state is set by hand, then counts what reaches the default tracker. Trackers are plain locals of
 * the tests, so the manager must let go of them before they end.
 */
#include "test_view_support.h"

#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>

#include <Tq/CTqTracker.h>

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{
class NamedTracker : public CTqTracker
{
public:
    explicit NamedTracker(const wchar_t* name) : m_name(name) {}
    CTqString GetName() const override { return m_name; }

private:
    CTqString m_name;
};

// Counts what the default tracker is given.
class ActionCounter : public CTqTracker
{
public:
    int actions = 0;
    CTqString GetName() const override { return CTqString(L"Main"); }
    bool DoAction(const CTqHitTestInfo*) override
    {
        ++actions;
        return true;
    }
};

// A document at a prompt of the command it names.
class DocumentInCommand : public viewtest::IdleDocument
{
public:
    CTqString command;
    CTqString GetActiveCommandName() const override { return command; }
};

// Replaces the pending check with a plain flag, so a case can pretend that a prompt is waiting
// without starting one.
class PendingManager : public CTqInputPointManagerImpl
{
public:
    using CTqInputPointManagerImpl::CTqInputPointManagerImpl;
    bool pending = false;
    bool IsPending() const override { return pending; }
};
} // namespace

// Adding a tracker again keeps its first place, true puts one at the head, and null is ignored.
// Adding A, B, A, then C in front therefore gives C, A, B. FinalRelease() empties what is left.
TEST(InputPointManager, ListsEachTrackerOnceInOrderAndRemovesIt)
{
    CTqInputPointManagerImpl manager(nullptr);
    NamedTracker first(L"A"), second(L"B"), front(L"C");
    manager.AddTracker(&first, false);
    manager.AddTracker(&second, false);
    manager.AddTracker(&first, false);
    manager.AddTracker(&front, true);
    manager.AddTracker(nullptr, false);
    ASSERT_EQ(manager.GetTrackers(), (std::vector<CTqTracker*>{&front, &first, &second}));
    manager.RemoveTracker(&first);
    EXPECT_EQ(manager.GetTrackers(), (std::vector<CTqTracker*>{&front, &second}));
    manager.FinalRelease();
    EXPECT_TRUE(manager.GetTrackers().empty());
}

// With no document the mouse position comes back unchanged as the point, with z at 0.
TEST(InputPointManager, HitTestInfoFollowsMouseAndWaitEvents)
{
    CTqInputPointManagerImpl manager(nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    manager.UpdateTrackers(&press);
    EXPECT_EQ(manager.GetRubberLinePoint(), OdGePoint3d(12, 34, 0));

    // Both types lie in Qt's range for user events. Type 1265 switches the awaited state on and
    // type 1266 switches it off again.
    QEvent begins(QEvent::Type(1265));
    manager.InitializeHitTestInfo(nullptr, &begins);
    manager.UpdateTrackers(&begins);
    EXPECT_TRUE(manager.GetHitTestInfo().IsInputAwaited());
    QEvent ends(QEvent::Type(1266));
    manager.UpdateTrackers(&ends);
    EXPECT_FALSE(manager.GetHitTestInfo().IsInputAwaited());
}

// A null base point means that there is none, so callers must test the pointer before reading it.
// Passing null to SetBasePoint() removes an earlier point.
TEST(InputPointManager, OnlyModeOneHasAPickSetAndBasePointMayBeAbsent)
{
    CTqInputPointManagerImpl manager(nullptr);
    ASSERT_NE(manager.GetSelectionSet(1), nullptr);
    EXPECT_FALSE(manager.GetSelectionSet(1)->IsAbortAllowed());
    EXPECT_EQ(manager.GetSelectionSet(0), nullptr);

    EXPECT_EQ(manager.GetBasePoint(), nullptr);
    const OdGePoint3d base(1, 2, 3);
    manager.SetBasePoint(&base);
    ASSERT_NE(manager.GetBasePoint(), nullptr);
    EXPECT_EQ(*manager.GetBasePoint(), base);
    manager.SetBasePoint(nullptr);
    EXPECT_EQ(manager.GetBasePoint(), nullptr);
}

TEST(InputContext, WaitCountNeverDropsBelowZero)
{
    CTqInputContext context(nullptr);
    // A decrement at zero is dropped, not owed: the increment after it gives 1, where a stored -1
    // would give 0.
    context.DecrementWaitCount();
    EXPECT_EQ(context.GetWaitCount(), 0);
    context.IncrementWaitCount();
    EXPECT_EQ(context.GetWaitCount(), 1);
}

// A double-click whose first click began the main selection's window reaches the
// default tracker (it may go into a viewport); at any other prompt the prompt keeps it.
TEST(InputPointManager, ADoubleClickAfterAClickOnNothingReachesTheDefaultTracker)
{
    // The first three rows change one condition at a time while a prompt is pending: only a
    // double-click during MAINSELECT gets through. In the last row nothing is pending, so the
    // double-click passes.
    const struct
    {
        const wchar_t* command;
        bool pending;
        QEvent::Type type;
        int actions;
    } cases[] = {
        {L"MAINSELECT", true, QEvent::MouseButtonDblClick, 1},
        {L"LINE", true, QEvent::MouseButtonDblClick, 0},
        {L"MAINSELECT", true, QEvent::MouseButtonPress, 0},
        {L"", false, QEvent::MouseButtonDblClick, 1},
    };
    for (const auto& c : cases)
    {
        // Declared before the manager that is given its address, so it is destroyed after it.
        OdStaticRxObject<DocumentInCommand> document;
        document.command = CTqString(c.command);
        PendingManager manager(&document);
        manager.pending = c.pending;
        ActionCounter main;
        manager.SetDefaultTracker(&main);
        QMouseEvent event(c.type, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        manager.UpdateTrackers(&event);
        EXPECT_EQ(main.actions, c.actions) << CTqString(c.command).toQString().toStdString()
                                           << " " << int(c.type);
        // The tracker is declared after the manager and is destroyed first, so the manager must
        // drop its pointer here.
        manager.SetDefaultTracker(nullptr);
    }
}
