/*
 * Runs DoEntsel of the document's user input against scripted answers, then checks the return
 * code, the point, the selection set and what a reactor heard when the pick ended. The fixture
 * gives each test a new set and one line from (0,0,0) to (10,0,0), and Answer has to queue the
 * replies before Pick asks for them. The mode table needs no document, since it calls a static
 * function.
 */
#include "SelectionTestSupport.h"

#include "input/TqMainSelectionSet.h"

#include <Tq/CTqInputContextReactor.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

using namespace inputtest;

namespace
{
// Keeps the end codes in order, so a second notification for one pick would show up as an extra
// element.
class EntselEvents : public CTqInputContextReactor
{
public:
    std::vector<int> ends;
    OdDbObjectId picked;
    void EndEntsel(int code, CTqUserIO*, const OdDbObjectId& id) override
    {
        ends.push_back(code);
        picked = id;
    }
};

class Entsel : public SelectionTest
{
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // The attach flag hands the new object's first reference to the smart pointer, so
        // release() in TearDown gives up the fixture's hold on it.
        set = OdSmartPtr<CTqSelectionSetImplPrivate>(
            new CTqSelectionSetImplPrivate(document.get(), false, true), kOdRxObjAttach);
        line = Line({0, 0, 0}, {10, 0, 0});
        IO()->AddInputContextReactor(&events);
    }
    void TearDown() override
    {
        // The reactor is a member of the fixture and the set was built on the document, so both
        // are let go before the base class tears down.
        IO()->RemoveInputContextReactor(&events);
        set.release();
        SelectionTest::TearDown();
    }

    int Pick(int keywordFlags = 0, int removeFlags = 0)
    {
        return IO()->DoEntsel(CTqString(L"Pick"), set.get(), nullptr, point, pointGiven,
                              keywordFlags, removeFlags, nullptr);
    }

    OdSmartPtr<CTqSelectionSetImplPrivate> set;
    OdDbObjectId line;
    EntselEvents events;
    // No test answers with (-7,-7,-7), so finding it afterwards proves that the pick wrote no
    // point.
    OdGePoint3d point{-7, -7, -7};
    bool pointGiven = true;
};
} // namespace

TEST(EntselMode, KeywordFlagsChooseTheMode)
{
    // Where flags meet, one wins: 0x10 over 0x1, 0x4 over 0x20, 0x20 over 0x40 and 0x40 over 0x80.
    // 0x1 with 0x4 gives the interactive mode, and 0x2, 0x8 and 0x1000 choose nothing.
    const struct
    {
        int flags;
        CTqUserIO::_SelectMode mode;
    } cases[] = {
        {0, CTqUserIO::kSelectSinglePoint},
        {0x2 | 0x8 | 0x1000, CTqUserIO::kSelectSinglePoint},
        {0x10, CTqUserIO::kSelectInteractive},
        {0x10 | 0x1, CTqUserIO::kSelectInteractive},
        {0x1, CTqUserIO::kSelectWindow},
        {0x1 | 0x4, CTqUserIO::kSelectInteractive},
        {0x4, CTqUserIO::kSelectCrossing},
        {0x4 | 0x20, CTqUserIO::kSelectCrossing},
        {0x20, CTqUserIO::kSelectFence},
        {0x20 | 0x40, CTqUserIO::kSelectFence},
        {0x40, CTqUserIO::kSelectWindowPolygon},
        {0x40 | 0x80, CTqUserIO::kSelectWindowPolygon},
        {0x80, CTqUserIO::kSelectCrossingPolygon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTqUserIOImpl::EntselMode(c.flags), c.mode) << "flags " << c.flags;
}

TEST_F(Entsel, APickOnTheObjectReturnsItAndThePoint)
{
    services.host.setPICKDRAG(1);
    // 5 differs from the 2 handed to Pick, so the later check can tell a restored value from one
    // the pick left behind.
    set->SetRemoveFlags(5);
    // Within the pick box of the test view (a few hundredths of a unit) of the line.
    Answer({Point(5, 0.01)});
    EXPECT_EQ(Pick(0, 2), 5100);
    EXPECT_TRUE(pointGiven);
    EXPECT_EQ(point, OdGePoint3d(5, 0.01, 0));
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), line);
    EXPECT_EQ(events.ends, (std::vector<int>{5100}));
    EXPECT_EQ(events.picked, line);
    // PICKDRAG, the remove flags and the prompt level are back; the pick style stays 0.
    EXPECT_EQ(services.host.getPICKDRAG(), 1);
    EXPECT_EQ(set->GetRemoveFlags(), 5);
    EXPECT_EQ(set->GetPickStyle(), 0);
    EXPECT_EQ(IO()->GetInputContextCount(), 1) << "only the idle level is left";
}

TEST_F(Entsel, AMissIsAnErrorAndStartsNoFrame)
{
    Answer({Point(50, 50)});
    EXPECT_EQ(Pick(), -5001);
    EXPECT_TRUE(set->IsEmpty());
    EXPECT_TRUE(parser->steps.empty()) << "no second point was asked for";
    EXPECT_EQ(events.ends, (std::vector<int>{-5001}));
    EXPECT_EQ(events.picked, OdDbObjectId());
}

TEST_F(Entsel, EnterDependsOnTheNoEmptyFlagOfTheEnclosingPrompt)
{
    Answer({Text(L"")});
    EXPECT_EQ(Pick(), -5005);
    CTqString input(L"x");
    IO()->GetUserInput(&input);
    EXPECT_TRUE(input.empty());

    // The flag sits on a level opened around the pick, and it turns the result of the same Enter
    // from -5005 into -5001.
    IO()->BeginInput();
    IO()->Initget(CTqUserIOImpl::kNoEmpty);
    Answer({Text(L"")});
    EXPECT_EQ(Pick(), -5001);
    IO()->EndInput();
}

TEST_F(Entsel, CancelLeavesThePointAlone)
{
    Answer({Code(-5002)});
    EXPECT_EQ(Pick(), -5002);
    EXPECT_EQ(point, OdGePoint3d(-7, -7, -7));
    // The flag is an output too: it went in as true and the cancel cleared it.
    EXPECT_FALSE(pointGiven);
    EXPECT_EQ(IO()->GetInputContextCount(), 1) << "only the idle level is left";
}

TEST_F(Entsel, TheWindowFlagReturnsTheObjectsOfAWindow)
{
    const OdDbObjectId second = Line({0, 2, 0}, {10, 2, 0});
    // At y = 20 this line lies outside the window from (-1,-1) to (11,3), so a length of 2 proves
    // the filter.
    Line({0, 20, 0}, {10, 20, 0});
    Answer({Point(-1, -1), Point(11, 3)});
    EXPECT_EQ(Pick(0x1), 5100);
    ASSERT_EQ(set->GetLength(), 2);
    EXPECT_TRUE(set->IsMember(line));
    EXPECT_TRUE(set->IsMember(second));
    EXPECT_TRUE(WroteMessage("Specify first corner"));
}

TEST_F(Entsel, TheBoxFlagTurnsAMissIntoAnImpliedFrame)
{
    // The answer (5,5) lies on neither line and becomes a corner. The frame then spans y 1 to 5,
    // which takes in y = 2 but not y = 0.
    const OdDbObjectId second = Line({0, 2, 0}, {10, 2, 0});
    services.host.setPICKAUTO(1);
    // From right to left: a crossing frame over the second line only.
    Answer({Point(5, 5), Point(4, 1)});
    EXPECT_EQ(Pick(0x10), 5100);
    EXPECT_EQ(set->GetLength(), 1);
    EXPECT_TRUE(set->IsMember(second));
}

// Objects selected before the pick are for the next command: the pick asks, takes only
// what it is given, and leaves them selected.
TEST_F(Entsel, APickAsksEvenWithObjectsSelectedBefore)
{
    const OdDbObjectId second = Line({0, 2, 0}, {10, 2, 0});
    CTqSelectionSetImpl* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    services.host.setPICKFIRST(true);
    main->Append(line, false);
    main->Append(second, false);
    Answer({Point(5, 2.01)});
    EXPECT_EQ(Pick(), 5100);
    EXPECT_TRUE(pointGiven);
    EXPECT_EQ(point, OdGePoint3d(5, 2.01, 0));
    ASSERT_EQ(set->GetLength(), 1);
    EXPECT_EQ(set->GetId(0), second);
    EXPECT_FALSE(WroteMessage("2 found"));
    EXPECT_EQ(main->GetLength(), 2);
}
