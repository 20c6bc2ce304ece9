// The DIESEL evaluator that turns MODEMACRO (and menu labels and "$M=" macros) into
// text: arithmetic, comparisons, bit operations, texts, choices, GETVAR on the
// document's drawing, the error forms and the length limits.

#include "DocumentsTestSupport.h"

#include "commands/TqDIESELParser.h"

#include <OdRoot/OdRxObjectImpl.h>

using namespace documentstest;

namespace
{
class DieselTest : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        DocumentsFixture::SetUp();
        document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        document->OnCreate();
        document->AttachDatabase(host.createDatabase(true));
    }
    void TearDown() override
    {
        document->OnDestroy();
        document.release();
        DocumentsFixture::TearDown();
    }
    QString eval(const QString& text, bool noTrace = true)
    {
        CTqDIESELParser parser(document.get(), noTrace);
        OdResBufPtr unused;
        return parser.ParseString(CTqString(text), unused).toQString();
    }

    OdSmartPtr<CTqDocumentImpl> document;
};
} // namespace

TEST_F(DieselTest, ValuesOfTheFunctions)
{
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc"},
        {"$(+,1,2)", "3"},
        {"$(/,1,3)", "0.333333333333"},
        {"$(-,5)", "5"},
        {"$(+)", "0"},
        {"$(*)", "1"},
        {"$(*,2.5,2)", "5"},
        {"$(=,1,1.00000000001)", "1"},
        {"$(!=,1,1.0001)", "1"},
        {"$(<,1,2)$(>,1,2)$(<=,2,2)$(>=,1,2)", "1010"},
        {"$(and)", "1"},
        {"$(or,1,2)", "3"},
        {"$(xor,3,1)", "2"},
        {"$(and,0x0f,7)", "7"},
        {"$(fix,-2.7)", "-2"},
        {"$(upper,abc)", "ABC"},
        {"$(upper,\"a,b\")", "A,B"},
        {"$(strlen,$(upper,abc))", "3"},
        {"$(substr,hello,2,3)", "ell"},
        {"$(substr,hello,9)", ""},
        {"$(substr,$(upper,abc),6)", ""},
        {"$(index,1,\"a,b,c\")", "b"},
        {"$(index,5,\"a,b\")", ""},
        {"$(nth,1,a,b,c)", "b"},
        {"$(if,1,yes,no)", "yes"},
        {"$(if,0,yes)", ""},
        {"$(eq,abc,abc)$(eq,abc,ABC)", "10"},
        {"$(eval,\"$(+,1,1)\")", "2"},
        // Quotes are not copied; inside quotes a doubled quote is one, and "$(" is text.
        {"say \"a\"\"b $(x)\" $$", "say a\"b $(x) $$"},
        {"$(+,1,1,1,1,1,1,1,1,1)", "9"},
        // Nothing repeated any number of times is nothing, at once.
        {"a$(strfill,,9223372036854775807)b", "ab"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(eval(QString::fromUtf8(text)), QString::fromUtf8(value)) << text;
}

TEST_F(DieselTest, ErrorFormsStopTheEvaluation)
{
    const std::pair<const char*, const char*> cases[] = {
        {"$(nth,3,a,b,c)", " $(NTH,??) "},  {"$(foo,1)tail", " $(FOO)?? "},
        {"$(+,a)tail", " $(+,??) "},        {"x$(upper,x", "x$?"},
        {"$(+,1,1,1,1,1,1,1,1,1,1)", "$?"}, {"$(getvar,nosuchvar)", " $(GETVAR,??) "},
        {"$(strfill,ab,200)", " $(++)"},
        // No whole number in range: refused, not converted.
        {"$(fix,1e99)tail", " $(FIX,??) "}, {"$(fix,nan)tail", " $(FIX,??) "},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(eval(QString::fromUtf8(text)), QString::fromUtf8(value)) << text;
}

TEST_F(DieselTest, LongTextIsCutWithTheOverflowMark)
{
    const QString plain(300, QLatin1Char('x'));
    EXPECT_EQ(eval(plain), plain.left(237) + QStringLiteral(" $(++)"));
    // A value that would take the output past the limit is replaced by the mark.
    const QString prefix(230, QLatin1Char('y'));
    EXPECT_EQ(eval(prefix + QStringLiteral("$(upper,abcdefghij)")),
              prefix + QStringLiteral(" $(++)"));
}

TEST_F(DieselTest, GetvarReadsTheDocumentsDrawing)
{
    const QString layer = eval(QStringLiteral("$(getvar,clayer)"));
    EXPECT_EQ(layer, QStringLiteral("0"));
    EXPECT_EQ(eval(QStringLiteral("$(getvar, CLAYER )")), layer);
    EXPECT_EQ(eval(QStringLiteral("$(getvar,\"clayer\")")), layer);
    EXPECT_EQ(eval(QStringLiteral("$(if,$(getvar,tilemode),Model,Paper)")),
              QStringLiteral("Model"));
}

TEST_F(DieselTest, TracingFollowsMenuechoAndTheNoTraceFlag)
{
    host.setMENUECHO(8);
    services.events.clear();
    eval(QStringLiteral("$(+,1,2)"), true);
    EXPECT_TRUE(services.events.isEmpty());
    eval(QStringLiteral("$(+,1,2)"), false);
    EXPECT_EQ(services.events,
              QStringList({"line:$M= input:", "line:$(+,1,2)", "line:$M= output:3"}));
    host.setMENUECHO(0);
}
