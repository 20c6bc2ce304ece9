#include "PromptTestSupport.h"

#include <Tq/CTqEdInputTracker.h>

#include <TqRenderBase/CTqView.h>

#include <OdRoot/OdStaticRxObject.h>

using namespace inputtest;

namespace
{
class PreviewTracker : public CTqEdInputTracker
{
public:
    OdGePoint3d final;
    void setValueFinal(const OdGePoint3d& value) override { final = value; }
};
} // namespace

TEST_F(PromptTest, ANumberIsADistanceTowardTheCursor)
{
    const OdGePoint3d base(1, 1, 0);
    const struct
    {
        OdGePoint3d cursor;
        OdGePoint3d expected;
    } cases[] = {
        {OdGePoint3d(1, 20, 0), OdGePoint3d(1, 13, 0)},
        {OdGePoint3d(-3, 1, 0), OdGePoint3d(-11, 1, 0)},
        {base, base}, // the cursor on the base gives the base
    };
    for (const auto& entry : cases)
    {
        IO()->GetHitTestInfoImpl().SetCursor(entry.cursor);
        Answer({Text(L"12")});
        OdGePoint3d result;
        ASSERT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, &base, &result), 5100);
        EXPECT_EQ(result, entry.expected);
    }
}

TEST_F(PromptTest, AnyTextFlagTurnsNumbersAndTextIntoKeywordAnswers)
{
    const OdGePoint3d base(0, 0, 0);
    IO()->GetHitTestInfoImpl().SetCursor(OdGePoint3d(5, 0, 0));
    for (const wchar_t* typed : {L"12", L"hello"})
    {
        IO()->Initget(128);
        Answer({Text(typed)});
        OdGePoint3d result(9, 9, 9);
        EXPECT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, &base, &result), -5005);
        EXPECT_EQ(IO()->GetUserInput(), typed);
        EXPECT_EQ(result, OdGePoint3d(9, 9, 9));
    }
}

TEST_F(PromptTest, TypedCoordinatesAndPicksGiveThePoint)
{
    const OdGePoint3d base(2, 3, 0);
    const struct
    {
        const wchar_t* typed;
        OdGePoint3d expected;
    } cases[] = {
        {L"4,5", OdGePoint3d(4, 5, 0)},
        {L"4,5,6", OdGePoint3d(4, 5, 6)},
        {L"@1,1", OdGePoint3d(3, 4, 0)},
        {L"@2<90", OdGePoint3d(2, 5, 0)},
    };
    for (const auto& entry : cases)
    {
        Answer({Text(entry.typed)});
        OdGePoint3d result;
        ASSERT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, &base, &result), 5100);
        EXPECT_NEAR(result.distanceTo(entry.expected), 0, 1e-9)
            << CTqString(entry.typed).ansi_str();
    }
    Answer({Point(7, 8)});
    OdGePoint3d result;
    ASSERT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, nullptr, &result), 5100);
    EXPECT_EQ(result, OdGePoint3d(7, 8, 0));
}

TEST_F(PromptTest, EmptyAnswerFollowsTheDefaultAndTheFlags)
{
    const OdGePoint3d fallback(4, 4, 0);
    OdGePoint3d result;
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), &fallback, nullptr, &result), 5100);
    EXPECT_EQ(result, fallback);

    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), -5005);
    EXPECT_TRUE(IO()->GetUserInput().empty());

    IO()->Initget(128 + 1);
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), -5005);

    // Flag 1: refused with the wrong-answer message, then asked again.
    services.written.clear();
    IO()->Initget(1);
    Answer({Text(L""), Point(1, 2)});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), 5100);
    EXPECT_TRUE(WroteMessage("\nInvalid point."));
}

TEST_F(PromptTest, WrongAnswersNameTheKeywordsOrTheCallersText)
{
    OdGePoint3d result;
    IO()->Initget(0, {CTqString(L"_Undo")}, {CTqString(L"Undo")});
    Answer({Text(L"bogus"), Point(1, 1)});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), 5100);
    EXPECT_TRUE(WroteMessage("\nPoint or option keyword required."));

    Answer({Text(L"bogus"), Point(1, 1)});
    EXPECT_EQ(
        IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result, nullptr, CTqString(L"\nMine.")),
        5100);
    EXPECT_TRUE(WroteMessage("\nMine."));

    IO()->Initget(0, {CTqString(L"_Undo")}, {CTqString(L"Undo")});
    Answer({Text(L"u")});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"_Undo");
}

TEST_F(PromptTest, LimitsRefuseOutsidePointsOnlyWhenChecked)
{
    database->setLIMMIN(OdGePoint2d(0, 0));
    database->setLIMMAX(OdGePoint2d(12, 9));
    database->setLIMCHECK(true);
    OdGePoint3d result;
    Answer({Point(13, 1), Point(12, 9)});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), 5100);
    EXPECT_EQ(result, OdGePoint3d(12, 9, 0)); // exactly on the bound
    EXPECT_TRUE(WroteMessage("\nOutside drawing boundaries\n"));

    IO()->Initget(8);
    Answer({Point(13, 1)});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), 5100);
    EXPECT_EQ(result, OdGePoint3d(13, 1, 0));

    database->setLIMCHECK(false);
    Answer({Point(-50, 1)});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), 5100);
}

TEST_F(PromptTest, LastPointIsTheBaseWhileAskingThenThePickOrTheOldValue)
{
    database->setLASTPOINTImpl(OdGePoint3d(5, 5, 0));
    const OdGePoint3d base(1, 0, 0);
    Answer({Text(L"@0,1")});
    OdGePoint3d result;
    ASSERT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, &base, &result), 5100);
    EXPECT_EQ(result, OdGePoint3d(1, 1, 0)); // relative to the base
    EXPECT_EQ(database->getLASTPOINT(), OdGePoint3d(1, 1, 0));

    Answer({Code(-5002)});
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, &base, &result), -5002);
    EXPECT_EQ(database->getLASTPOINT(), OdGePoint3d(1, 1, 0));
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
}

TEST_F(PromptTest, DragSwitchesThePreviewOnAndAsksAgain)
{
    OdStaticRxObject<PreviewTracker> tracker;
    OdGePoint3d result;
    Answer({Text(L"DRAG"), Point(3, 3)});
    ASSERT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result, &tracker), 5100);
    EXPECT_TRUE(tracker.IsPreviewEnabled());
    EXPECT_EQ(tracker.final, OdGePoint3d(3, 3, 0));
}

TEST_F(PromptTest, ShortTextsMatchOnlyTheCommandsKeywords)
{
    IO()->Initget(0, {CTqString(L"_Exit")}, {CTqString(L"eXit")});
    for (const wchar_t* typed : {L"x", L"_e"})
    {
        OdGePoint3d result;
        Answer({Text(typed)});
        EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), -5005);
        EXPECT_EQ(IO()->GetUserInput(), L"_Exit");
        IO()->Initget(0, {CTqString(L"_Exit")}, {CTqString(L"eXit")});
    }
}

TEST_F(PromptTest, NoDrawingEndsThePointRequestWithAnError)
{
    document->DetachDatabase();
    OdGePoint3d result;
    EXPECT_EQ(IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &result), -5001);
    EXPECT_EQ(IO()->GetInputContextCount(), 1);
    document->AttachDatabase(database);
}

TEST_F(PromptTest, OrthoPutsPickedPointsOnTheAxesThroughTheBasePoint)
{
    QWidget* widget = document->GetOverallWindow();
    CTqView* view = document->GetActiveTqView();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(view, nullptr);
    // Picks within the view: far across and a little down, a little across and far down.
    const int right = widget->width() - 3;
    const int bottom = widget->height() - 3;
    ASSERT_GT(right, 20);
    ASSERT_GT(bottom, 20);
    auto at = [view](int x, int y) { return view->ScreenToWorld(OdGePoint2d(x, y)); };
    const OdGePoint3d base = at(5, 6);
    const OdGePoint3d across = at(right, 8);
    const OdGePoint3d down = at(7, bottom);
    const struct
    {
        const char* name;
        bool ortho;
        bool withBase;
        int x, y;
        OdGePoint3d expected;
    } cases[] = {
        {"mostly across", true, true, right, 8, OdGePoint3d(across.x, base.y, base.z)},
        {"mostly down", true, true, 7, bottom, OdGePoint3d(base.x, down.y, base.z)},
        {"ortho off", false, true, right, 8, across},
        {"no base point", true, false, right, 8, across},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        database->setORTHOMODE(entry.ortho);
        Later([&] { Later([&] { Click(widget, QEvent::MouseButtonPress, entry.x, entry.y); }); });
        OdGePoint3d result;
        ASSERT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, entry.withBase ? &base : nullptr,
                                 &result),
                  5100);
        EXPECT_NEAR(result.distanceTo(entry.expected), 0, 1e-9);
    }

    // Typed points are taken as typed; a number goes along the constrained direction.
    database->setORTHOMODE(true);
    Answer({Text(L"@3,4")});
    OdGePoint3d result;
    ASSERT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, &base, &result), 5100);
    EXPECT_NEAR(result.distanceTo(base + OdGeVector3d(3, 4, 0)), 0, 1e-9);
    IO()->GetHitTestInfoImpl().SetCursor(across);
    Answer({Text(L"2")});
    ASSERT_EQ(IO()->GetPoint(CTqString(L"Next"), nullptr, &base, &result), 5100);
    EXPECT_NEAR(result.distanceTo(base + OdGeVector3d(across.x > base.x ? 2 : -2, 0, 0)), 0, 1e-9);
    // The base point ends with its prompt: a later pick without one is free.
    EXPECT_EQ(IO()->GetBasePoint(), nullptr);
    database->setORTHOMODE(false);
}
