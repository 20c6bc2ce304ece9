#include "PromptTestSupport.h"

#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdKeyword.h>
#include <OdRoot/OdError.h>

#include <Tq/CTqUtils.h>

#include <numbers>

using namespace inputtest;

namespace
{
QString defaultLine(const QString& shown)
{
    return QStringLiteral("Default: <font color=\"") + CTqUtils::getKwdDefaultColor().toQString() +
           QStringLiteral("\"><b>") + shown + QStringLiteral("</b></font><br> ");
}
} // namespace

TEST_F(PromptTest, PromptBuildersWriteTheDefaultOptionsAndMessageLines)
{
    CTqUserIOImpl* io = IO();
    const CTqString message(L"Specify");
    EXPECT_EQ(io->GetPrompt(message).toQString(), QStringLiteral("\n<b>Specify&raquo;</b> "));

    const int count = 3;
    const double length = 2.5;
    const CTqString text(L"abc");
    const OdGePoint3d point(1, 2, 0);
    const OdGePoint2d flat(1, 2);
    EXPECT_EQ(io->GetPromptInt(message, nullptr, CTqString(L"X")), io->GetPrompt(message));
    EXPECT_EQ(io->GetPromptString(message, nullptr, CTqString(L"X")), io->GetPrompt(message));
    EXPECT_EQ(io->GetPromptString(message, &text).toQString(),
              "\n" + defaultLine("abc") + "<b>Specify&raquo;</b> ");

    io->Initget(0, {CTqString(L"_Undo"), CTqString(L"_Close")},
                {CTqString(L"Undo"), CTqString(L"Close")});
    const QString options = QStringLiteral("Options: [Undo/Close] or<br>");
    const struct
    {
        CTqString built;
        QString expected;
    } cases[] = {
        {io->GetPrompt(message), "\n" + options + "<b>Specify&raquo;</b> "},
        {io->GetPrompt(message, CTqString(L"X")), "\n" + options + "<b>Specify (X)&raquo;</b> "},
        {io->GetPromptInt(message, &count),
         "\n" + defaultLine("3") + options + "<b>Specify&raquo;</b> "},
        {io->GetPromptInt(message, &count, CTqString(L"X")),
         "\n" + defaultLine("3") + options + "<b>Specify (X)&raquo;</b> "},
        {io->GetPromptDist(message, &length),
         "\n" + defaultLine("2.5000") + options + "<b>Specify&raquo;</b> "},
        {io->GetPromptReal(message, &length),
         "\n" + defaultLine("2.5000") + options + "<b>Specify&raquo;</b> "},
        {io->GetPromptPoint(message, &point), "\n" + defaultLine("1.0000,2.0000,0.0000") +
                                                  "Options:  [Undo/Close] or<br>" +
                                                  "<b>Specify&raquo;</b> "},
        {io->GetPromptPoint(message, &flat),
         "\n" + defaultLine("1.0000,2.0000") + options + "<b>Specify&raquo;</b> "},
        {io->GetPromptString(message, &text, CTqString(L"X")),
         "\n" + defaultLine("abc") + options + "<b>Specify (X)&raquo;</b> "},
        {io->GetPromptKeyword(message, nullptr),
         "\nConfirm: <b>Specify</b><br><b>Specify [Undo/Close]&raquo;</b> "},
        {io->GetPromptKeyword(message, &text),
         "\n" + defaultLine("abc") +
             "Confirm: <b>Specify</b><br><b>Specify [Undo/Close]&raquo;</b> "},
        {io->GetPromptKeyword(nullptr, nullptr),
         "\nOptions: [Undo/Close]<br><b>Specify option&raquo;</b> "},
        {io->GetPromptKeyword(&text, &message),
         "\n" + defaultLine("abc") + "Options: [Undo/Close]<br><b>Specify&raquo;</b> "},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.built.toQString(), entry.expected);
}

TEST_F(PromptTest, AFullTurnDefaultIsWrittenPerAngularUnits)
{
    const double fullTurn = 2.0 * std::numbers::pi;
    const struct
    {
        short aunits;
        const char* shown;
    } cases[] = {{0, "360"}, {1, "360d"}, {2, "400g"}, {3, "6.28r"}, {4, "N 90d E"}, {5, ""}};
    database->setAUPREC(2);
    for (const auto& entry : cases)
    {
        database->setAUNITS(entry.aunits);
        EXPECT_EQ(IO()->GetPromptAngle(CTqString(L"Angle"), &fullTurn, false).toQString(),
                  "\n" + defaultLine(entry.shown) + "<b>Angle&raquo;</b> ")
            << entry.aunits;
    }
    // Zero goes through the formatter.
    database->setAUNITS(0);
    database->setAUPREC(0);
    const double zero = 0;
    EXPECT_EQ(IO()->GetPromptAngle(CTqString(L"Angle"), &zero, false).toQString(),
              "\n" + defaultLine("0") + "<b>Angle&raquo;</b> ");
}

TEST_F(PromptTest, SplitKeywordsPairsLocalAndGlobalWords)
{
    const struct
    {
        const wchar_t* text;
        std::vector<std::pair<std::wstring, std::wstring>> pairs;
    } cases[] = {
        {L"Yes No", {{L"_Yes", L"Yes"}, {L"_No", L"No"}}},
        {L"Ja Nein _Yes No", {{L"_Yes", L"Ja"}, {L"_No", L"Nein"}}},
        {L"Ja Nein _Yes", {}},
    };
    for (const auto& entry : cases)
    {
        CTqKeywordArray out;
        out.push_back(CTqString(L"_Old"), CTqString(L"Old"));
        CTqUserIOImpl::SplitKeywords(OdString(entry.text), out);
        std::vector<std::pair<std::wstring, std::wstring>> got;
        for (const auto& pair : out)
            got.emplace_back(pair.first.std_wstr(), pair.second.std_wstr());
        EXPECT_EQ(got, entry.pairs) << CTqString(entry.text).ansi_str();
    }
    CTqKeywordArray kept;
    kept.push_back(CTqString(L"_Old"), CTqString(L"Old"));
    CTqUserIOImpl::SplitKeywords(OdString(L""), kept);
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(PromptTest, ProcessResultTurnsCodesIntoTheLibrarysExceptions)
{
    CTqUserIOImpl* io = IO();
    CTqKeywordArray keywords;
    keywords.push_back(CTqString(L"_Save"), CTqString(L"Save"));
    keywords.push_back(CTqString(L"_Discard"), CTqString(L"Discard"));
    EXPECT_TRUE(io->ProcessResult(5100, keywords));
    EXPECT_FALSE(io->ProcessResult(-5001, keywords));
    EXPECT_THROW(io->ProcessResult(-5002, keywords), OdEdCancel);

    // The keyword answer: its global form is in the user input.
    Answer({Text(L"disc")});
    io->Initget(0, keywords);
    CTqString out;
    ASSERT_EQ(io->GetKeyword(io->GetPrompt(CTqString(L"Close")), CTqString(L""), &out), 5100);
    EXPECT_EQ(out, L"_Discard");
    try
    {
        io->ProcessResult(-5005, keywords);
        FAIL() << "no keyword exception";
    }
    catch (const OdEdKeyword& keyword)
    {
        EXPECT_EQ(keyword.keywordIndex(), 1);
        EXPECT_EQ(CTqString(keyword.keyword()), L"_Discard");
    }
}

TEST_F(PromptTest, InputFlagMessagesFollowTheFlags)
{
    CTqUserIOImpl* io = IO();
    io->BeginInput();
    const struct
    {
        int flags;
        CTqUserIOImpl::eCalledFunction kind;
        const char* message;
    } cases[] = {
        {6, CTqUserIOImpl::kReal, "\nValue must be positive and nonzero."},
        {2, CTqUserIOImpl::kInteger, "\nValue must be nonzero."},
        {4, CTqUserIOImpl::kDistance, "\nValue must be positive."},
        {0, CTqUserIOImpl::kReal, "\nERROR!"},
        {6, CTqUserIOImpl::kPoint, "\nERROR!"},
    };
    for (const auto& entry : cases)
    {
        io->Initget(entry.flags);
        EXPECT_EQ(io->GetInitGetErrorPrompt(entry.kind).toQString(), QString(entry.message));
    }
    database->setLIMCHECK(true);
    EXPECT_EQ(io->GetInitGetErrorPrompt(CTqUserIOImpl::kPoint).toQString(),
              QStringLiteral("\nOutside drawing boundaries\n"));
    io->EndInput();
}

TEST_F(PromptTest, KeywordMessageBoxTakesYesAndNoBesideTheListedButtons)
{
    Answer({Text(L"Yes")});
    EXPECT_EQ(IO()->MessageBox(false, CTqString(L"Save changes?"), CTqString(L"Caption"), 9),
              -5005);
    EXPECT_EQ(IO()->GetUserInput(), L"_Yes");
    EXPECT_TRUE(Written().contains("[Save/Discard/Cancel]"));
    EXPECT_FALSE(Written().contains("Yes/"));

    Answer({Text(L"c")});
    EXPECT_EQ(IO()->MessageBox(false, CTqString(L"Save changes?"), CTqString(L""), 9), -5002);
}

TEST_F(PromptTest, ThreeMatchingKeywordsAreAskedAgain)
{
    CTqUserIOImpl* io = IO();
    io->Initget(0, {CTqString(L"_Layer"), CTqString(L"_Layout"), CTqString(L"_Lasso")},
                {CTqString(L"Layer"), CTqString(L"Layout"), CTqString(L"Lasso")});
    Answer({Text(L"la"), Text(L"layo")});
    CTqString out;
    ASSERT_EQ(io->GetKeyword(io->GetPrompt(CTqString(L"Option")), CTqString(L""), &out), 5100);
    EXPECT_EQ(out, L"_Layout");
    EXPECT_TRUE(WroteMessage("\nAmbiguous response, please clarify..."));
    EXPECT_TRUE(WroteMessage("\nLayer or Layout or Lasso? "));
}

TEST_F(PromptTest, AmbiguityWithoutMatchesAndUnknownClarificationAreErrors)
{
    CTqKeywordsResolver resolver;
    CTqString out;
    EXPECT_THROW(CTqUserIOImpl::ProcessAmbiguousKeywords(IO(), resolver, OdArray<int>(), out),
                 OdError_InvalidIndex);

    resolver.SetKeywords({CTqString(L"_Aa"), CTqString(L"_Ab")},
                         {CTqString(L"Aa"), CTqString(L"Ab")});
    OdArray<int> matches;
    matches.append(0);
    matches.append(1);
    IO()->BeginInput();
    Answer({Text(L"zz")});
    EXPECT_EQ(CTqUserIOImpl::ProcessAmbiguousKeywords(IO(), resolver, matches, out), -5001);
    Answer({Code(-5002)});
    EXPECT_EQ(CTqUserIOImpl::ProcessAmbiguousKeywords(IO(), resolver, matches, out), -5002);
    IO()->EndInput();
}

TEST_F(PromptTest, InitgetFormsTreatThePromptAsTheOperationSays)
{
    CTqUserIOImpl* io = IO();
    io->BeginInput();
    io->SetCurrentPrompt(CTqString(L"Shown"));
    io->Initget(5, {CTqString(L"_A")}, {CTqString(L"A")});
    EXPECT_TRUE(io->GetCurrentPrompt().empty());
    io->SetCurrentPrompt(CTqString(L"Shown"));
    io->Initget(1);
    EXPECT_EQ(io->InitgetFlags(), 1);
    EXPECT_TRUE(io->GetActiveGlobalKeywords().empty());
    EXPECT_EQ(io->GetCurrentPrompt(), L"Shown");
    io->EndInput();
    EXPECT_EQ(io->InitgetFlags(), 0);
}
