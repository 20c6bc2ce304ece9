// The DIESEL evaluator that turns MODEMACRO (and menu labels and "$M=" macros) into
// text: arithmetic, comparisons, bit operations, texts, choices, GETVAR on the
// document's drawing, the error forms and the length limits.

#include "DocumentsTestSupport.h"

#include "commands/TqDIESELParser.h"

#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdTimeStamp.h>
#include <OdRoot/StandInTimeHooks.h>

#include <QDate>

#include <ctime>

using namespace documentstest;

namespace
{
class DieselTest : public CreatedDocumentFixture
{
protected:
    QString eval(const QString& text, bool noTrace = true)
    {
        CTqDIESELParser parser(document.get(), noTrace);
        OdResBufPtr unused;
        return parser.ParseString(CTqString(text), unused).toQString();
    }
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

namespace
{
// Makes the clock read the local time of that date and moment.
void setLocalNow(int year, int month, int day, int hour, int minute, int second)
{
    OdTimeStamp local(OdInt32(QDate(year, month, day).toJulianDay()),
                      OdInt32(((hour * 60 + minute) * 60 + second) * 1000));
    local.localToUniversal();
    standin::odroot::setNow(local);
}
} // namespace

TEST_F(DieselTest, EdtimeFormatsTheLocalTimeByItsPicture)
{
    setLocalNow(2013, 5, 5, 14, 7, 9);
    const std::pair<const char*, const char*> afternoon[] = {
        {"$(edtime,0,DDDD D MONTH YYYY)", "Sunday 5 May 2013"},
        {"$(edtime,0,HH:MM AM/PM)", "02:07 PM"},
        {"$(edtime,0,h:mm a/p)", "2:07 p"},
        {"$(edtime,0,hh:mm am/pm)", "02:07 pm"},
        {"$(edtime,0,H:MM:SS)", "14:07:09"},
        {"$(edtime,0,DDD MON DD YY MO M)", "Sun May 05 13 05 5"},
        // Other characters are copied as they are.
        {"$(edtime,0,<D.MO.YYYY>)", "<5.05.2013>"},
    };
    for (const auto& [text, value] : afternoon)
        EXPECT_EQ(eval(QString::fromUtf8(text)), QString::fromUtf8(value)) << text;

    setLocalNow(2014, 1, 9, 0, 30, 0);
    const std::pair<const char*, const char*> night[] = {
        {"$(edtime,0,MO)", "01"},          {"$(edtime,0,M)", "1"},
        {"$(edtime,0,H A/P)", "12 A"},     {"$(edtime,0,HH)", "00"},
        {"$(edtime,0)", " $(EDTIME,??) "}, {"$(edtime,x,HH)", " $(EDTIME,??) "},
    };
    for (const auto& [text, value] : night)
        EXPECT_EQ(eval(QString::fromUtf8(text)), QString::fromUtf8(value)) << text;
    standin::odroot::clearNow();

    // A date given as a local Julian date: its fraction is the time of day.
    EXPECT_EQ(eval(QStringLiteral("$(edtime,2456418.75,YYYY-MO-DD HH:MM)")),
              QStringLiteral("2013-05-05 18:00"));
}

// The clock people put into MODEMACRO reads DATE, the local Julian date: west and east
// of universal time, at any hour, it shows the local date and time, not midnight and
// not the day before.
TEST_F(DieselTest, EdtimeOfDateShowsTheLocalClockInEveryZone)
{
    const QByteArray savedZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    struct Case
    {
        const char* zone;
        int day;
        int hour;
        int minute;
        const char* shown;
    };
    const Case cases[] = {
        {"UTC0", 31, 23, 30, "0 31.12.2024 23:30"},
        {"EST5", 31, 22, 15, "0 31.12.2024 22:15"},
        {"HST10", 1, 7, 5, "0 01.12.2024 07:05"},
        {"JST-9", 1, 0, 20, "0 01.12.2024 00:20"},
        {"NZST-12", 31, 13, 45, "0 31.12.2024 13:45"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        qputenv("TZ", c.zone);
        tzset();
        // Half past the minute: DATE read at the drawing's unit precision stays in it.
        setLocalNow(2024, 12, c.day, c.hour, c.minute, 30);
        EXPECT_EQ(eval(QStringLiteral("$(getvar,clayer) $(edtime,$(getvar,date),DD.MO.YYYY HH:MM)")),
                  QString::fromUtf8(c.shown));
    }
    standin::odroot::clearNow();
    if (hadZone)
        qputenv("TZ", savedZone);
    else
        qunsetenv("TZ");
    tzset();
}

TEST_F(DieselTest, TimeIsTheMillisecondOfTheUniversalDay)
{
    standin::odroot::setNow(OdTimeStamp(2456418, ((14 * 60 + 7) * 60 + 9) * 1000 + 500));
    EXPECT_EQ(eval(QStringLiteral("$(time)")), QStringLiteral("50829500"));
    EXPECT_EQ(eval(QStringLiteral("$(time,1)")), QStringLiteral(" $(TIME,??) "));
    standin::odroot::clearNow();
}

TEST_F(DieselTest, GetenvReadsTheEnvironmentUpToTheLimit)
{
    qputenv("VIREO_DIESEL_VALUE", "abc");
    qputenv("VIREO_DIESEL_LONG", QByteArray(236, 'x'));
    qputenv("VIREO_DIESEL_FITS", QByteArray(235, 'y'));
    qunsetenv("VIREO_DIESEL_UNSET");
    EXPECT_EQ(eval(QStringLiteral("<$(getenv,VIREO_DIESEL_VALUE)>")), QStringLiteral("<abc>"));
    EXPECT_EQ(eval(QStringLiteral("<$(getenv,VIREO_DIESEL_UNSET)>")), QStringLiteral("<>"));
    EXPECT_EQ(eval(QStringLiteral("$(getenv,VIREO_DIESEL_LONG)tail")), QStringLiteral(" $(++)"));
    EXPECT_EQ(eval(QStringLiteral("$(getenv,VIREO_DIESEL_FITS)")), QString(235, QLatin1Char('y')));
    EXPECT_EQ(eval(QStringLiteral("$(getenv)")), QStringLiteral(" $(GETENV,??) "));
    qunsetenv("VIREO_DIESEL_VALUE");
    qunsetenv("VIREO_DIESEL_LONG");
    qunsetenv("VIREO_DIESEL_FITS");
}

TEST_F(DieselTest, QuotesTakeNoPlaceInTheCallsLimit)
{
    // Name, the end of the name and 230 characters: 236 in all, the quotes aside.
    const QString argument(230, QLatin1Char('a'));
    EXPECT_EQ(eval(QStringLiteral("$(upper,\"") + argument + QStringLiteral("\")")),
              argument.toUpper());
    EXPECT_EQ(eval(QStringLiteral("$(upper,") + argument + QStringLiteral("b)")),
              QStringLiteral("$?"));
    // An empty text repeated any number of times stays empty.
    EXPECT_EQ(eval(QStringLiteral("<$(strfill,,2000000000)>")), QStringLiteral("<>"));
}
