#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>

#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace
{
CTqString cut(const wchar_t* text, bool ignoreWhiteSpace = false)
{
    CTqString rest(text);
    return CTqExpressionParser::ExtractToken(rest, ignoreWhiteSpace, true, false, true, false);
}

// Records the text of every token it is handed.
class RecordingParser : public CTqExpressionParser
{
public:
    using CTqExpressionParser::CTqExpressionParser;
    std::vector<QString>* seen = nullptr;
    void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override
    {
        seen->push_back(token->restype() == OdResBuf::kRtString
                            ? CTqString(token->getString()).toQString()
                            : QString::number(token->restype()));
        result = token;
    }
};

OdResBufPtr text(const wchar_t* value)
{
    return OdResBuf::newRb(1000, OdString(value));
}
} // namespace

TEST(ExtractToken, CutsByTheTokenRules)
{
    struct Case
    {
        const wchar_t* text;
        bool ignoreWhiteSpace;
        const wchar_t* token;
    } cases[] = {
        {L"LINE 0,0", false, L"LINE "},
        {L"LINE", false, L""},                  // no terminator yet
        {L"\nrest", false, L"\n"},              // Enter alone
        {L"a b\n", true, L"a b\n"},             // blanks kept when white space is ignored
        {L"(+ 1\n 2) x", false, L"(+ 1\n 2) "}, // LISP across lines
        {L"(princ \")\")\n", false, L"(princ \")\")\n"},
        {L"(+ 1", false, L""},
        {L"\"a b\" c", false, L"\"a b\" "},
        // A closed expression or quote waits for what follows it, as a typed line
        // waits for its Enter; anything but a terminator ends it without one.
        {L"(getint \"Number\")", false, L""},
        {L"(getint \"Number\")\n", false, L"(getint \"Number\")\n"},
        {L"(setq a 1)(setq b 2)\n", false, L"(setq a 1)"},
        {L"\"a b\"", false, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut(c.text, c.ignoreWhiteSpace).toQString(), QString::fromWCharArray(c.token))
            << QString::fromWCharArray(c.text).toStdString();
    CTqString rest(L"LINE 0,0");
    CTqExpressionParser::ExtractToken(rest, false, true, false, true, false);
    EXPECT_EQ(rest.toQString(), QStringLiteral("0,0"));
}

// Every token of a macro text with macro symbols on, joined by "|"; an incomplete
// rest is shown as "<rest>".
QString macroTokens(const wchar_t* text)
{
    CTqString rest(text);
    QStringList tokens;
    while (!rest.empty())
    {
        const CTqString token =
            CTqExpressionParser::ExtractToken(rest, false, false, false, true, false);
        if (token.empty())
        {
            tokens << QStringLiteral("<") + rest.toQString() + QStringLiteral(">");
            break;
        }
        tokens << token.toQString();
    }
    return tokens.join(QLatin1Char('|'));
}

TEST(ExtractToken, MacroSymbolsAreTokensOfTheirOwn)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"^C^CLINE 0,0 10,10 ;", "^C|^C|LINE |0,0 |10,10 |;"},
        {L"^c^^LINE;", "^c|^^|LINE|;"},
        {L"*^C^CLINE ", "*|^C|^C|LINE "},
        {L"^P'_+DRAFTINGOPTIONS 0 ", "^P|'_+DRAFTINGOPTIONS |0 "},
        {L"a^Bb^Dc^Ed^Ge^Of^Tg^Vh^Qi^Hj^Ik^Ml;",
         "a|^B|b|^D|c|^E|d|^G|e|^O|f|^T|g|^V|h|^Q|i|^H|j|^I|k|^M|l|;"},
        // A pause splits, a caret with another letter is text.
        {L"MOVE \\^X ", "MOVE |\\|^X "},
        // Plain text at the end waits for its terminator, unless "^Z" ends it.
        {L"^C^CLINE", "^C|^C|<LINE>"},
        {L"text^Z", "text^Z"},
        {L"^Z more", "^Z| |<more>"},
        // A "*" inside the text, or one not followed by a caret, is text.
        {L"INSERT *block ", "INSERT |*block "},
        {L"$M=$(if,$(getvar,tilemode),A B,C) x ", "$M=$(if,$(getvar,tilemode),A B,C)| |x "},
        {L"$M=$(if,1", "<$M=$(if,1>"},
        {L"$P0=POP0 $p0=* ", "$P0=POP0 |$p0=* "},
        // LISP and quoted texts keep their own ends.
        {L"(princ \";\") ;", "(princ \";\") |;"},
        {L"\"a;b\" ", "\"a;b\" "},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(macroTokens(text), QString::fromUtf8(tokens))
            << QString::fromWCharArray(text).toStdString();
    // With macro symbols ignored, as the command parser cuts typed text, nothing changes.
    EXPECT_EQ(cut(L"^C^CLINE;x ").toQString(), QStringLiteral("^C^CLINE;x "));
    EXPECT_EQ(cut(L"LINE").toQString(), QString());
}

TEST(ExpressionParser, CutsTextNodesAndPassesOtherNodes)
{
    odInitialize(nullptr);
    std::vector<QString> seen;
    OdResBufPtr input = text(L"LINE 0,0\n");
    input->setNext(OdResBuf::newRb(-5002).get());
    auto* parser = new RecordingParser(nullptr, input);
    parser->seen = &seen;
    EXPECT_FALSE(parser->IsEmpty());
    OdResBufPtr token;
    ASSERT_TRUE(parser->GetToken(token));
    // The rest is handed out as input again, uncut text first.
    OdResBufPtr rest = parser->GetBuffer();
    ASSERT_FALSE(rest.isNull());
    EXPECT_EQ(rest->restype(), 1000);
    EXPECT_EQ(CTqString(rest->getString()).toQString(), QStringLiteral("0,0\n"));
    EXPECT_EQ(rest->next()->restype(), -5002);

    CTqExecutionContext context;
    OdResBufPtr result = context.Run(parser); // deletes the parser
    EXPECT_EQ(seen, std::vector<QString>({"0,0\n", "-5002"}));
    EXPECT_EQ(result->restype(), -5002);
    odUninitialize();
}

TEST(ExpressionParser, ChainHandsOutTheNewestInputFirstAndStaticSlotNeverDangles)
{
    odInitialize(nullptr);
    std::vector<QString> seen;
    RecordingParser outer(nullptr, text(L"OUTER "));
    auto* inner = new RecordingParser(nullptr, text(L"INNER "));
    outer.SetNextParser(inner);
    EXPECT_EQ(outer.GetLastParser(), inner);
    OdResBufPtr token;
    ASSERT_TRUE(outer.GetToken(token));
    EXPECT_EQ(CTqString(token->getString()).toQString(), QStringLiteral("INNER "));
    ASSERT_TRUE(outer.GetToken(token)); // the empty chained parser is dropped
    EXPECT_EQ(outer.GetLastParser(), nullptr);
    EXPECT_EQ(CTqString(token->getString()).toQString(), QStringLiteral("OUTER "));

    auto* stale = new RecordingParser(nullptr, OdResBufPtr());
    CTqExpressionParser::SetStaticExpressionParser(stale);
    delete stale;
    EXPECT_EQ(CTqExpressionParser::GetStaticExpressionParser(), nullptr);
    odUninitialize();
}

TEST(ExecutionContext, FirstContextIsActiveAndStartRunsAtOnce)
{
    odInitialize(nullptr);
    EXPECT_FALSE(CTqExecutionContext::IsFibersEnabled());
    {
        CTqExecutionContext first;
        EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext(), &first);
        CTqExecutionContext second;
        EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext(), &first);
        std::vector<QString> seen;
        auto* parser = new RecordingParser(nullptr, text(L"A "));
        parser->seen = &seen;
        second.Start(&first, parser);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext(), &first);
        EXPECT_EQ(first.GetNextExecutionContext(), nullptr);
    }
    EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext(), nullptr);
    odUninitialize();
}

// A LISP expression is cut where its reader would close it: escapes in strings and
// comments count; over lines it stays open until then.
TEST(ExtractToken, LispExpressionsCloseWhereTheReaderClosesThem)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* token; // empty: not complete yet
    } cases[] = {
        {L"(princ \"a\\\"b\")\n", L"(princ \"a\\\"b\")\n"},
        {L"(princ \"a\\\\\")\n", L"(princ \"a\\\\\")\n"},
        {L"(setq a ; x)\n1)\n", L"(setq a ; x)\n1)\n"},
        {L"(setq a ;| ) |; 1)\n", L"(setq a ;| ) |; 1)\n"},
        {L"(setq a (+ 1\n", L""},
        {L"(setq a (+ 1\n2))\nLINE\n", L"(setq a (+ 1\n2))\n"},
    };
    for (const auto& c : cases)
    {
        CTqString rest(c.text);
        const CTqString token = CTqExpressionParser::ExtractToken(rest, false, true, false, true, false);
        EXPECT_EQ(token.toQString(), QString::fromWCharArray(c.token)) << QString::fromWCharArray(c.text).toStdString();
    }
}

TEST(ExpressionParser, IsLISPOpenTellsHowMuchIsOpen)
{
    const struct
    {
        const wchar_t* text;
        bool open;
        int depth;
        bool inString;
    } cases[] = {
        {L"(setq a (+ 1\n", true, 2, false},
        {L"(setq s \"two\n", true, 1, true},
        {L"(setq a 1)\n", false, 0, false},
        {L"LINE 0,0 (list 1\n", true, 1, false},
        {L"\"a (quoted\" answer\n", false, 0, false},
        {L"TEXT ab(c\n", false, 0, false},
        {L"(f ; (\n", true, 1, false},
        {L"(f ;| ) |;\n", true, 1, false},
    };
    for (const auto& c : cases)
    {
        int depth = 0;
        bool inString = false;
        const std::wstring_view text(c.text);
        EXPECT_EQ(CTqExpressionParser::IsLISPOpen(text, &depth, &inString), c.open)
            << QString::fromWCharArray(c.text).toStdString();
        if (!c.open)
            continue;
        EXPECT_EQ(depth, c.depth) << QString::fromWCharArray(c.text).toStdString();
        EXPECT_EQ(inString, c.inString) << QString::fromWCharArray(c.text).toStdString();
    }
}
