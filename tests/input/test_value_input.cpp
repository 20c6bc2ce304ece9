/*
 * Runs value prompts (integer, real, string, keyword, angle, point, distance) against scripted
 * input and checks what a caller gets back. A test queues replies with Answer, calls a prompt
 * through IO(), then checks the return code, the out parameter and the messages written. A refused
 * reply makes the prompt write a message and take the next one in the queue, so a list of replies
 * reads as a dialogue ending with the accepted one. Code 5100 comes with a value in the out
 * parameter, -5005 with an empty answer or with text to read from GetUserInput, and -5002 means
 * cancelled. Flags and keywords have to be set with Initget before the prompt they are meant for.
 */
#include "PromptTestSupport.h"

#include <Tq/CTqInputContextReactor.h>

#include <functional>
#include <numbers>
#include <vector>

using namespace inputtest;

namespace
{
const double s_pi = std::numbers::pi;
}

TEST_F(PromptTest, IntegerRangeOfTwoValuesNamesBoth)
{
    CTqUserIO::CTqRange<int> range{1, 2};
    int out = 0;
    // 3 lies above the range and is refused, so the prompt goes on to 2. As 1 and 2 are the only
    // integers in the range, the message names them instead of giving limits.
    Answer({Text(L"3"), Text(L"2")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out, &range), 5100);
    EXPECT_EQ(out, 2);
    EXPECT_TRUE(WroteMessage("\nRequires 1 or 2 only."));

    CTqUserIO::CTqRange<int> wide{1, 5};
    // 9 is outside the range and abc is no number; both are passed over before 4 is taken.
    Answer({Text(L"9"), Text(L"abc"), Text(L"4")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out, &wide), 5100);
    EXPECT_EQ(out, 4);
    EXPECT_TRUE(WroteMessage("\nRequires an integer between 1 and 5."));
}

TEST_F(PromptTest, IntegerPromptJudgesWhatTheParserHandsOver)
{
    int out = 0;
    // A real that is whole, such as 2.0, is accepted and stored as the integer 2.
    Answer({Real(2.0)});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out), 5100);
    EXPECT_EQ(out, 2);
    // A number that is no integer is refused with a message and asked for again, as
    // when it is typed; so is one beyond the integers.
    Answer({Real(2.5), Real(1.0e10), Text(L"3")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out), 5100);
    EXPECT_EQ(out, 3);
    // Two messages show that 2.5 and 1.0e10 were refused separately, before 3 was taken.
    EXPECT_EQ(Written().count("\nRequires an integer value."), 2);
    // Where any text is taken it is handed back as its text.
    IO()->Initget(128);
    Answer({Real(2.5)});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"2.5");
    // There is no new Initget before this prompt, and the point still comes back as text, its
    // three coordinates joined by commas.
    Answer({Point(1, 2, 3)});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"1,2,3");

    // Flag 2 bars zero but not negatives: 0 is refused and -3 is taken.
    IO()->Initget(2);
    Answer({Text(L"0"), Text(L"-3")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &out), 5100);
    EXPECT_EQ(out, -3);
    EXPECT_TRUE(WroteMessage("\nValue must be nonzero."));
}

TEST_F(PromptTest, RealPromptRefusesZeroAndNegativesByFlag)
{
    double out = 1;
    // Flags 2 and 4 together bar zero and negatives. 0 and -1 then get the same combined message,
    // hence the count of two below, where flag 2 alone words it as nonzero.
    IO()->Initget(2 + 4);
    Answer({Text(L"0"), Text(L"-1"), Text(L"2.5")});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out), 5100);
    EXPECT_EQ(out, 2.5);
    EXPECT_EQ(Written().count("\nValue must be positive and nonzero."), 2);

    // A default outside the range is still taken for an empty answer.
    CTqUserIO::CTqRange<double> range{1, 2};
    const double fallback = 7;
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), &fallback, &out, &range), 5100);
    EXPECT_EQ(out, 7);

    // Two different refusals in one prompt: 3 is a number above the range and gets the range
    // message, x is no number and gets the numeric one. 1.5 is then accepted, which is why a real
    // range from 1 to 2 is worded with "between" and not as "1 or 2 only".
    Answer({Text(L"3"), Text(L"x"), Text(L"1.5")});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out, &range), 5100);
    EXPECT_EQ(out, 1.5);
    EXPECT_TRUE(WroteMessage("\nRequires an number between 1 and 2."));
    EXPECT_TRUE(WroteMessage("\nRequires numeric value."));
}

TEST_F(PromptTest, EmptyAnswersOfRealPromptFollowTheFlags)
{
    double out = 0;
    // With no default and no flags, an empty answer ends the prompt with -5005 and is not asked
    // for again.
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out), -5005);
    // Flag 1 refuses the empty answer, so the prompt goes on to the 3 queued behind it.
    IO()->Initget(1);
    Answer({Text(L""), Real(3)});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out), 5100);
    EXPECT_EQ(out, 3);
    // Flag 128 outweighs flag 1 here: the empty answer ends the prompt again.
    IO()->Initget(1 + 128);
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out), -5005);
    // A bare 5019 from the parser reaches the caller as -5002, the cancel code.
    Answer({Code(5019)});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out), -5002);
}

TEST_F(PromptTest, StringPromptAnswersTextDefaultOrEmptyKeyword)
{
    // Starts with text so that the check for empty below proves the prompt cleared it.
    CTqString out(L"old");
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetString(false, CTqString(L"S"), CTqString(L""), &out), -5005);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(IO()->GetUserInput().empty());

    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetString(false, CTqString(L"S"), CTqString(L"dflt"), &out), 5100);
    EXPECT_EQ(out, L"dflt");

    // Blanks are kept when spaces are allowed; the parser switches come back.
    parser->SetIgnoreLISP(false);
    Answer({Text(L"two words  ")});
    EXPECT_EQ(IO()->GetString(true, CTqString(L"S"), CTqString(L""), &out), 5100);
    EXPECT_EQ(out, L"two words  ");
    EXPECT_FALSE(parser->IsLISPIgnored());

    // The point is refused with a message, while the integer 7 is accepted and handed over as its
    // text.
    Answer({Point(1, 2), OdResBuf::newRb(5003, 7)});
    EXPECT_EQ(IO()->GetString(false, CTqString(L"S"), CTqString(L""), &out), 5100);
    EXPECT_EQ(out, L"7");
    EXPECT_TRUE(WroteMessage("\nInvalid string value."));
}

TEST_F(PromptTest, KeywordPromptGivesTheDefaultInUpperCase)
{
    CTqString out;
    IO()->Initget(0, {CTqString(L"_Yes"), CTqString(L"_No")},
                  {CTqString(L"Yes"), CTqString(L"No")});
    // The default does not have to be one of the keywords: "maybe" is in neither list, yet it is
    // returned, in upper case.
    Answer({Text(L"")});
    EXPECT_EQ(IO()->GetKeyword(CTqString(L"K"), CTqString(L"maybe"), &out), 5100);
    EXPECT_EQ(out, L"MAYBE");
    EXPECT_EQ(IO()->GetUserInput(), L"MAYBE");

    IO()->Initget(1, {CTqString(L"_Yes")}, {CTqString(L"Yes")});
    // "perhaps" matches no keyword and the empty answer is barred by flag 1, which makes two
    // messages. "y" is enough to pick Yes, and the result is the entry of the first list, "_Yes",
    // not the spelling of the second.
    Answer({Text(L"perhaps"), Text(L""), Text(L"y")});
    EXPECT_EQ(IO()->GetKeyword(CTqString(L"K"), CTqString(L""), &out), 5100);
    EXPECT_EQ(out, L"_Yes");
    EXPECT_EQ(Written().count("\nInvalid option keyword."), 2);

    IO()->Initget(128, {CTqString(L"_Yes")}, {CTqString(L"Yes")});
    // With flag 128, text that matches no keyword is returned as typed, not in upper case like the
    // default above.
    Answer({Text(L"perhaps")});
    EXPECT_EQ(IO()->GetKeyword(CTqString(L"K"), CTqString(L""), &out), 5100);
    EXPECT_EQ(out, L"perhaps");
}

TEST_F(PromptTest, AngleFromTextNumberOrTwoPoints)
{
    double out = 0;
    Answer({Text(L"90")});
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &out), 5100);
    EXPECT_NEAR(out, s_pi / 2, 1e-12);

    database->setAUNITS(2);
    // 400 grads make a full turn, so 100 grads are a quarter turn, the same angle as the 90
    // degrees typed above.
    Answer({Real(100)}); // grads from the parser
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &out), 5100);
    EXPECT_NEAR(out, s_pi / 2, 1e-12);
    database->setAUNITS(0);

    // No base point is passed, so the first point becomes the start and a second is asked for.
    // From (1,1) to (1,3) the line runs straight up, which is 90 degrees.
    Answer({Point(1, 1), Point(1, 3)});
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &out), 5100);
    EXPECT_NEAR(out, s_pi / 2, 1e-12);
    EXPECT_TRUE(WroteMessage("Specify second point"));

    // Measured from ANGBASE, counter-clockwise also where angles are typed clockwise.
    database->setANGBASE(s_pi / 2);
    // The line points along 0 degrees; less the base of 90 that is -90, brought into the full turn
    // as 270.
    Answer({Point(0, 0), Point(1, 0)});
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &out), 5100);
    EXPECT_NEAR(out, 3 * s_pi / 2, 1e-12);
    database->setANGDIR(1);
    // The line points to 180 degrees, and 180 - 90 gives 90. Measured clockwise it would be 270,
    // so the result shows that ANGDIR does not affect picked points.
    Answer({Point(0, 0), Point(-1, 0)});
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &out), 5100);
    EXPECT_NEAR(out, s_pi / 2, 1e-12);
    database->setANGDIR(0);
    database->setANGBASE(0);
}

// A typed angle is measured from ANGBASE in the ANGDIR sense: the orientation prompt
// gives the direction it names, the angle prompt that direction counter-clockwise from
// the base. A number a program passes is read as the same number typed, with or
// without a base point.
TEST_F(PromptTest, TypedAnglesAreMeasuredFromTheBaseAngle)
{
    // Base and results are in radians, typed values in degrees. Results are brought into 0 to 360:
    // with base 90 and 300 typed, the angle stays 300 and the orientation is 90 + 300 = 390, so
    // 30. Clockwise with 135 typed, the angle is -135, so 225, and the orientation is 90 - 135 =
    // -45, so 315.
    const struct
    {
        double base;
        int clockwise;
        double typed;
        double angle;
        double orientation;
    } cases[] = {
        {0, 0, 90, s_pi / 2, s_pi / 2},
        {s_pi / 2, 0, 90, s_pi / 2, s_pi},
        {s_pi / 2, 0, 0, 0, s_pi / 2},
        {s_pi / 2, 0, 300, 5 * s_pi / 3, s_pi / 6},
        {s_pi / 2, 1, 90, 3 * s_pi / 2, 0},
        {s_pi / 2, 1, 135, 5 * s_pi / 4, 7 * s_pi / 4},
        {0, 1, 90, 3 * s_pi / 2, 3 * s_pi / 2},
        {0, 1, 45, 7 * s_pi / 4, 7 * s_pi / 4},
    };
    const OdGePoint3d base(1, 1, 0);
    for (const auto& c : cases)
    {
        const QString typed = QString::number(c.typed);
        // The cast gives both list elements the same type; a plain nullptr beside &base would not
        // compile.
        for (const OdGePoint3d* from : {static_cast<const OdGePoint3d*>(nullptr), &base})
            for (const bool passed : {false, true})
            {
                SCOPED_TRACE(typed.toStdString() + " base " + std::to_string(c.base) +
                             (c.clockwise ? " clockwise" : "") + (passed ? " passed" : " typed") +
                             (from != nullptr ? " from a point" : ""));
                database->setANGBASE(c.base);
                database->setANGDIR(c.clockwise);
                const auto answer = [&]
                { return passed ? Real(c.typed) : Text(CTqString(typed).wide_str()); };
                // No expected result is negative, so a row expecting 0 can't pass on a value the
                // prompt never wrote.
                double out = -1;
                Answer({answer()});
                ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, from, &out), 5100);
                EXPECT_NEAR(out, c.angle, 1e-12);
                Answer({answer()});
                ASSERT_EQ(IO()->GetOrient(CTqString(L"O"), nullptr, from, &out), 5100);
                EXPECT_NEAR(out, c.orientation, 1e-12);
            }
    }
    database->setANGBASE(0);
    database->setANGDIR(0);
}

// An answer that is a value of the prompt's kind is that value, also when a keyword
// reads the same; keywords that are numbers answer where the text is no such value.
TEST_F(PromptTest, NumbersAreValuesBeforeKeywords)
{
    const std::vector<CTqString> keywords = {CTqString(L"4"), CTqString(L"5"), CTqString(L"2.5"),
                                             CTqString(L"C")};
    int whole = 0;
    IO()->Initget(1, keywords, keywords);
    Answer({Text(L"5")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &whole), 5100);
    EXPECT_EQ(whole, 5);
    IO()->Initget(1, keywords, keywords);
    // The match ignores case and reports the keyword as listed, "C".
    Answer({Text(L"c")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &whole), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"C");
    // No integer: the keyword it matches.
    IO()->Initget(1, keywords, keywords);
    Answer({Text(L"2.5")});
    EXPECT_EQ(IO()->GetInt(CTqString(L"N"), nullptr, &whole), -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"2.5");

    double real = 0;
    IO()->Initget(1, keywords, keywords);
    Answer({Text(L"2.5")});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &real), 5100);
    EXPECT_DOUBLE_EQ(real, 2.5);
    IO()->Initget(1, keywords, keywords);
    Answer({Text(L"4")});
    EXPECT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &real), 5100);
    EXPECT_NEAR(real, 4 * s_pi / 180, 1e-12);

    CTqString word;
    IO()->Initget(1, keywords, keywords);
    // A keyword prompt has no numeric values to prefer, so the same "5" that was an integer above
    // is a keyword here.
    Answer({Text(L"5")});
    EXPECT_EQ(IO()->GetKeyword(CTqString(L"K"), CTqString(L""), &word), 5100);
    EXPECT_EQ(word, L"5");
}

TEST_F(PromptTest, ANumberAfterTheFirstPointIsADistanceAlongTheRubberLine)
{
    double out = 0;
    // The cursor lies below the first point: 5 units toward it end at (2, -3),
    // which makes the angle 270 degrees (an angle of 5 degrees would not).
    IO()->GetHitTestInfoImpl().SetCursor(OdGePoint3d(2, -10, 0));
    // The first point is picked at the prompt itself, which turns the number after it into a
    // distance. A number given first, or with a base point passed in, is read as an angle.
    Answer({Point(2, 2), Text(L"5")});
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &out), 5100);
    EXPECT_NEAR(out, 3 * s_pi / 2, 1e-12);
}

TEST_F(PromptTest, AngleWithABasePointKeepsLastPointOnlyOnSuccess)
{
    // A recognizable value, so that the checks can tell whether the prompt changed LASTPOINT.
    database->setLASTPOINTImpl(OdGePoint3d(9, 9, 0));
    const OdGePoint3d base(1, 1, 0);
    double out = 0;
    Answer({Point(2, 2)});
    ASSERT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, &base, &out), 5100);
    EXPECT_NEAR(out, s_pi / 4, 1e-12);
    // LASTPOINT becomes the base point, not the picked (2,2).
    EXPECT_EQ(database->getLASTPOINT(), base);

    database->setLASTPOINTImpl(OdGePoint3d(9, 9, 0));
    Answer({Code(-5002)});
    EXPECT_EQ(IO()->GetAngle(CTqString(L"A"), nullptr, &base, &out), -5002);
    EXPECT_EQ(database->getLASTPOINT(), OdGePoint3d(9, 9, 0));

    // With a base point a typed number is an angle, not a distance.
    Answer({Text(L"45")});
    ASSERT_EQ(IO()->GetOrient(CTqString(L"A"), nullptr, &base, &out), 5100);
    EXPECT_NEAR(out, s_pi / 4, 1e-12);
}

TEST_F(PromptTest, DirectionInTheWorldPlanePassesValuesUnchanged)
{
    class DefaultSeen : public CTqInputContextReactor
    {
    public:
        std::vector<double> ends;
        // Records the values that GetDirection reports to reactors when it ends.
        void EndGetAngle(int, CTqUserIO*, double value) override { ends.push_back(value); }
    } seen;
    IO()->AddInputContextReactor(&seen);
    const OdGePlane plane;
    const double fallback = 0.5;
    double out = 0;
    Answer({Text(L"")});
    ASSERT_EQ(IO()->GetDirection(CTqString(L"D"), &fallback, nullptr, &out, nullptr, nullptr,
                                 CTqString(), false, nullptr, &plane),
              5100);
    EXPECT_NEAR(out, 0.5, 1e-12);
    Answer({Text(L"30")});
    ASSERT_EQ(IO()->GetDirection(CTqString(L"D"), nullptr, nullptr, &out, nullptr, nullptr,
                                 CTqString(), false, nullptr, &plane),
              5100);
    EXPECT_NEAR(out, s_pi / 6, 1e-12);
    // The reactor is a local object, so it is taken off the list before it goes out of scope.
    IO()->RemoveInputContextReactor(&seen);
    // Two prompts, one report each; the first carries the default of 0.5, taken for the empty
    // answer.
    ASSERT_EQ(seen.ends.size(), 2u);
    EXPECT_NEAR(seen.ends[0], 0.5, 1e-12);
}

TEST_F(PromptTest, ValuePromptsSwitchSnappingOffOnlyWhileTheyWait)
{
    class Watch : public CTqInputContextReactor
    {
    public:
        CTqUserIOImpl* io = nullptr;
        // Starts as true, so the false expected below proves that the callback ran and found
        // snapping off.
        bool snapDuring = true;
        // Called before the prompt has switched snapping back on, which makes it a place to see
        // the state during the wait.
        void EndGetReal(int, CTqUserIO*, double) override
        {
            snapDuring = io->IsOsnapCalculationEnabled();
        }
    } watch;
    watch.io = IO();
    IO()->AddInputContextReactor(&watch);
    double out = 0;
    Answer({Real(1)});
    EXPECT_EQ(IO()->GetDouble(CTqString(L"R"), nullptr, &out), 5100);
    IO()->RemoveInputContextReactor(&watch);
    EXPECT_FALSE(watch.snapDuring);
    EXPECT_TRUE(IO()->IsOsnapCalculationEnabled());
    EXPECT_TRUE(IO()->IsOtrackCalculationEnabled());
}

// A value from an expression that has no text form (an entity name, a selection set)
// is refused with the prompt's message and asked for again, like a wrong typed answer.
TEST_F(PromptTest, AValueWithoutTextIsRefusedAndAskedForAgain)
{
    const OdGePoint3d first(1, 1, 0);
    int integer = 0;
    double real = 0;
    OdGePoint3d point;
    const struct
    {
        const char* name;
        // The calls capture the result variables by reference, so the values can be checked after
        // the loop.
        std::function<int()> ask;
        std::vector<OdResBufPtr> answers;
        const char* message;
    } cases[] = {
        {"integer", [&] { return IO()->GetInt(CTqString(L"N"), nullptr, &integer); },
         {Code(5007), Text(L"4")}, "\nRequires an integer value."},
        {"real", [&] { return IO()->GetDouble(CTqString(L"R"), nullptr, &real); },
         {Code(5006), Text(L"2.5")}, "\nRequires numeric value."},
        {"angle", [&] { return IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &real); },
         {Code(5007), Text(L"90")}, "\nRequires valid numeric angle or two points."},
        {"angle's second point",
         [&] { return IO()->GetAngle(CTqString(L"A"), nullptr, nullptr, &real); },
         {Point(0, 0), Code(5007), Point(0, 1)}, "\nRequires valid numeric angle or second point."},
        {"point", [&] { return IO()->GetPoint(CTqString(L"P"), nullptr, nullptr, &point); },
         {Code(5007), Point(1, 2)}, "\nInvalid point."},
        {"corner", [&] { return IO()->GetCorner(CTqString(L"C"), nullptr, &first, &point); },
         {Code(5007), Point(2, 2)}, "\nInvalid point."},
        {"distance", [&] { return IO()->GetDist(CTqString(L"D"), nullptr, nullptr, &real); },
         {Code(5007), Text(L"3")}, "\nRequires valid numeric distance or two points."},
        {"distance's second point",
         [&] { return IO()->GetDist(CTqString(L"D"), nullptr, nullptr, &real); },
         {Point(0, 0), Code(5006), Point(3, 4)},
         "\nRequires valid numeric distance or second point."},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The point and corner entries expect the same message; without clearing, the second could
        // pass on the text left by the first.
        services.written.clear();
        // Answers queued one by one add up: the refused value is read first, then the good one.
        for (const OdResBufPtr& answer : entry.answers)
            Answer({answer});
        EXPECT_EQ(entry.ask(), 5100);
        EXPECT_TRUE(WroteMessage(entry.message)) << Written().toStdString();
    }
    EXPECT_EQ(integer, 4);
    // Entries share their result variables, so the last write counts: the corner (2,2) replaces
    // the point (1,2), and the distance from (0,0) to (3,4), which is 5, replaces the earlier
    // reals.
    EXPECT_EQ(point, OdGePoint3d(2, 2, 0));
    EXPECT_EQ(real, 5.0);
}
