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
} // namespace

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

TEST(InputPointManager, HitTestInfoFollowsMouseAndWaitEvents)
{
    CTqInputPointManagerImpl manager(nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    manager.UpdateTrackers(&press);
    EXPECT_EQ(manager.GetRubberLinePoint(), OdGePoint3d(12, 34, 0));

    QEvent begins(QEvent::Type(1265));
    manager.InitializeHitTestInfo(nullptr, &begins);
    manager.UpdateTrackers(&begins);
    EXPECT_TRUE(manager.GetHitTestInfo().IsInputAwaited());
    QEvent ends(QEvent::Type(1266));
    manager.UpdateTrackers(&ends);
    EXPECT_FALSE(manager.GetHitTestInfo().IsInputAwaited());
}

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
    context.DecrementWaitCount();
    EXPECT_EQ(context.GetWaitCount(), 0);
    context.IncrementWaitCount();
    EXPECT_EQ(context.GetWaitCount(), 1);
}
