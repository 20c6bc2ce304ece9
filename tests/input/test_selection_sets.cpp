#include "SelectionTestSupport.h"

#include "input/TqMainSelectionSet.h"
#include "input/TqWorkingSelectionSet.h"

using namespace inputtest;

namespace
{
class DocumentSets : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        main = OdSmartPtr<CTqMainSelectionSet>(new CTqMainSelectionSet(document.get()),
                                               kOdRxObjAttach);
        working = OdSmartPtr<CTqWorkingSelectionSet>(new CTqWorkingSelectionSet(document.get()),
                                                     kOdRxObjAttach);
    }
    void TearDown() override
    {
        main.release();
        working.release();
        SelectionTest::TearDown();
    }

    OdSmartPtr<CTqMainSelectionSet> main;
    OdSmartPtr<CTqWorkingSelectionSet> working;
};
} // namespace

TEST_F(DocumentSets, WorkingAppendIsOneSelectionUnlessOneIsOpen)
{
    const OdDbObjectId a = Line({0, 0, 0}, {1, 0, 0});
    const OdDbObjectId b = Line({0, 1, 0}, {1, 1, 0});
    SetEvents events;
    working->AddReactor(&events);
    EXPECT_TRUE(working->Append(a, false));
    EXPECT_EQ(events.events, (std::vector<std::string>{"started", "appended", "ended"}));
    EXPECT_FALSE(working->IsSelectionStarted());

    events.events.clear();
    working->OnSelectionStarted(false, CTqSelectionSetImpl::kMethodAppend, nullptr, nullptr);
    EXPECT_TRUE(working->Append(b, true));
    EXPECT_TRUE(working->IsSelectionStarted()) << "the caller's selection stays open";
    working->OnSelectionEnded(false);
    EXPECT_EQ(events.events, (std::vector<std::string>{"started", "appended", "ended"}));

    // Appending a member again adds no object and reports no join.
    events.events.clear();
    EXPECT_TRUE(working->Append(a, true));
    EXPECT_EQ(working->GetLength(), 2);
    EXPECT_EQ(events.events, (std::vector<std::string>{"started", "ended"}));
    working->RemoveReactor(&events);
}

TEST_F(DocumentSets, MainSetIsHighlightedAndTheWorkingSetIsNot)
{
    EXPECT_TRUE(main->IsHighlightEnabled());
    EXPECT_FALSE(working->IsHighlightEnabled());
    EXPECT_EQ(main->GetDocument(), document.get());
    EXPECT_EQ(main->GetDatabase(), database.get());
}

TEST_F(DocumentSets, RemovingTheGripObjectFromTheMainSetLetsGoOfTheGrip)
{
    const OdDbObjectId held = Line({0, 0, 0}, {1, 0, 0});
    const OdDbObjectId other = Line({0, 1, 0}, {1, 1, 0});
    main->SelectAll(nullptr);
    const CTqInputPointManagerImpl::GripPoint grip{held, OdGePoint3d(1, 0, 0)};
    IO()->SetGripPoint(&grip);

    main->Remove(other);
    ASSERT_NE(IO()->GetGripPoint(), nullptr) << "another object's removal keeps the grip";
    main->Remove(held);
    EXPECT_EQ(IO()->GetGripPoint(), nullptr);

    // The working set leaves the grip alone.
    IO()->SetGripPoint(&grip);
    working->Append(held, true);
    working->Clear();
    EXPECT_NE(IO()->GetGripPoint(), nullptr);
}

TEST_F(DocumentSets, EndOfAMainSelectionUpdatesTheInputPointManager)
{
    const OdDbObjectId gone = Line({0, 0, 0}, {1, 0, 0});
    Line({0, 1, 0}, {1, 1, 0});
    const CTqInputPointManagerImpl::GripPoint grip{gone, OdGePoint3d(0, 0, 0)};
    IO()->SetGripPoint(&grip);
    gone.safeOpenObject(OdDb::kForWrite)->erase(true);
    main->SelectAll(nullptr);
    EXPECT_EQ(main->GetLength(), 1);
    EXPECT_EQ(IO()->GetGripPoint(), nullptr);
}
