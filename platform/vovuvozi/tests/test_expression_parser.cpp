#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>

#include <OdRoot/OdInitialize.h>

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut(c.text, c.ignoreWhiteSpace).toQString(), QString::fromWCharArray(c.token))
            << QString::fromWCharArray(c.text).toStdString();
    CTqString rest(L"LINE 0,0");
    CTqExpressionParser::ExtractToken(rest, false, true, false, true, false);
    EXPECT_EQ(rest.toQString(), QStringLiteral("0,0"));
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
