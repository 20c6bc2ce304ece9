// Unit conversion by name with the units file: the reader's rules and messages, and
// conversions through definitions and synonyms.

#include "ApiTestSupport.h"

#include <QFile>

#include <cmath>

namespace
{
using apitest::DrawingApi;

// The example units file of a metre, a kilometre and an inch.
const char kApiUnitsExample[] = "; lengths\n"
                                "%metre,metres,m\n"
                                "$kilometre,kilometres,km\n"
                                "=1000 metre\n"
                                "$inch,inches,in\n"
                                "=0.0254 metre\n";

// A test first places a units file where the file search finds it, then converts, then looks at
// the warning boxes. The order matters because the file is read by the first conversion, and what
// was read is kept until FreeUnits.
class ApiUnits : public DrawingApi
{
protected:
    // Writes the units file and makes the file search find it.
    void unitsFile(const QByteArray& text)
    {
        // The entry is keyed by the bare file name, which is what the conversion asks the file
        // search for.
        services.found.insert(QStringLiteral("morv.unt"), writeBytes(QStringLiteral("morv.unt"), text));
    }
    QStringList boxes() const
    {
        // Other events are recorded in the same list, so only message boxes are picked out.
        QStringList found;
        for (const QString& event : services.events)
            if (event.startsWith(QStringLiteral("box:")))
                found << event;
        return found;
    }
    double convert(double value, const wchar_t* from, const wchar_t* to, int expected = 5100)
    {
        // The preset -1 cannot pass for a converted value if the call leaves its output alone.
        double result = -1.0;
        EXPECT_EQ(api->ksx_cvunitW(value, from, to, &result), expected)
            << QString::fromWCharArray(from).toStdString() << " -> " << QString::fromWCharArray(to).toStdString();
        return result;
    }
};

TEST_F(ApiUnits, ConversionsOfTheExampleFile)
{
    unitsFile(kApiUnitsExample);
    struct Case
    {
        double value;
        const wchar_t* from;
        const wchar_t* to;
        double expected;
        const char* what;
    };
    const Case cases[] = {
        {1, L"km", L"in", 1000 / 0.0254, "up to the metre and down to the inch"},
        {2, L"km", L"metres", 2000, "a synonym turns into the first name"},
        {3, L"Inch", L"INCHES", 3, "two names of one definition"},
        {5, L"metre", L"METRE", 5, "names compared without case"},
        {254, L"in", L"km", 254 * 0.0254 / 1000, "the other way"},
        {7, L"m", L"kilometre", 0.007, "a definition read backwards"},
    };
    // The first case goes up and down again: 1 km is 1000 metres, divided by 0.0254 gives about
    // 39370.08 inches. The tolerance grows with the expected value but never drops below 1e-9, so
    // small results such as 0.007 are not held to an impossible precision.
    for (const Case& c : cases)
        EXPECT_NEAR(convert(c.value, c.from, c.to), c.expected, 1e-9 * std::max(1.0, c.expected)) << c.what;

    double result = 0.0;
    EXPECT_EQ(api->ksx_cvunitA(1, "km", "m", &result), 5100);
    EXPECT_DOUBLE_EQ(result, 1000.0);

    // An unknown unit on either side is an ordinary failure: the call returns -5001 and shows no
    // box.
    convert(1, L"km", L"parsec", -5001);
    convert(1, L"furlong", L"m", -5001);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ApiUnits, OffsetsAndNumberForms)
{
    unitsFile("%kelvin,k\n"
              "$celsius,c\n"
              "=1 kelvin\n"
              ">273.15\n"
              "$plain\n"
              "=\n"
              "%dozen_base\n"
              "$dozen\n"
              "=12dozen_base\n"
              "$bare\n"
              "=4\n"
              "$flat\n"
              "=2 kelvin\n"
              ">\n");
    // The factor is applied before the offset: 25 * 1 + 273.15 = 298.15. The way back undoes them
    // in reverse, (300 - 273.15) / 1 = 26.85.
    EXPECT_NEAR(convert(25, L"c", L"k"), 298.15, 1e-9);
    EXPECT_NEAR(convert(300, L"kelvin", L"celsius"), 26.85, 1e-9);
    EXPECT_NEAR(convert(2, L"dozen", L"dozen_base"), 24, 1e-12) << "the reference may follow the number directly";
    EXPECT_NEAR(convert(3, L"flat", L"kelvin"), 6, 1e-12) << "an offset line without a number gives 0";
    // A definition without a reference loads but never matches.
    convert(1, L"bare", L"kelvin", -5001);
    // "=" alone gives the factor 1, and the empty text its reference.
    convert(1, L"plain", L"kelvin", -5001);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ApiUnits, BrokenFilesStopWithAMessage)
{
    struct Case
    {
        QByteArray text;
        QString box;
        const char* what;
    };
    const Case cases[] = {
        {"%metre\n$bad\n=0 metre\n; note\n$km\n=1000 metre\n", QStringLiteral("Invalid relation in line 5."),
         "factor 0: the line that closes the definition"},
        {"%metre\n$km\n=1000 metre\n$bad\n", QStringLiteral("Invalid relation in line 4."),
         "no relation at the end: the last line"},
        {"; start\n=1000 metre\n%metre\n", QStringLiteral("Error in file morv.unt (line: 2)."),
         "a relation before any definition"},
        {"%metre\n>5\n", QStringLiteral("Error in file morv.unt (line: 2)."), "an offset after a synonym list"},
        {"%metre\n$" + QByteArray(85, 'a') + "\n$next\n=1 metre\n", QStringLiteral("Invalid relation in line 4."),
         "a line longer than 80 bytes counts as two"},
    };
    for (const Case& c : cases)
    {
        // Without this the definitions of the previous case would still be loaded and the new text
        // would never be read. Clearing the events ties the single expected box to the current
        // case.
        api->FreeUnits();
        services.events.clear();
        unitsFile(c.text);
        double result = 0.0;
        EXPECT_EQ(api->ksx_cvunitW(1, L"km", L"metre", &result), -5001) << c.what;
        ASSERT_EQ(boxes().size(), 1) << c.what;
        EXPECT_EQ(boxes().first(), QStringLiteral("box:WARNING|%1|8208").arg(c.box)) << c.what;
    }

    // What was read before the broken line stays and is not read again.
    api->FreeUnits();
    services.events.clear();
    unitsFile("%metre\n$km\n=1000 metre\n$bad\n=0 metre\n$cm\n=0.01 metre\n");
    // The first conversion fails although km was read before the break, because the load itself
    // failed. The next one uses the kept definition and gives 1000, while cm, which follows the
    // break, stays unknown.
    convert(1, L"km", L"metre", -5001);
    EXPECT_EQ(boxes().size(), 1) << "the first conversion loads and stops at the break";
    EXPECT_NEAR(convert(1, L"km", L"metre"), 1000, 1e-9);
    convert(1, L"cm", L"metre", -5001);
    EXPECT_EQ(boxes().size(), 1) << "no second load";
}

TEST_F(ApiUnits, ASynonymListMayEndTheFile)
{
    // The kilometre refers to m before any line names it, so references have to be resolved when
    // converting, not while reading.
    unitsFile("$km\n=1000 m\n%m,metre\n");
    EXPECT_NEAR(convert(3, L"km", L"m"), 3000, 1e-9);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ApiUnits, CircularDefinitionsEndTheChain)
{
    // Here a and b refer to each other and c leads to a unit that does not exist. Following a
    // towards c must stop instead of going round for good, while the single step from a to b still
    // gives 2.
    unitsFile("$a\n=2 b\n$b\n=3 a\n$c\n=5 d\n");
    convert(1, L"a", L"c", -5001);
    convert(1, L"c", L"a", -5001);
    EXPECT_NEAR(convert(1, L"a", L"b"), 2, 1e-12);
}

TEST_F(ApiUnits, AMissingFileIsTriedAgainEachTime)
{
    double result = 5.0;
    EXPECT_EQ(api->ksx_cvunitW(1, L"km", L"m", &result), -5001);
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(api->ksx_cvunitW(1, L"km", L"m", &result), -5001);
    // Two conversions make two searches, so a missing file is not remembered. That is why the
    // conversion below works as soon as the file appears, without a call to FreeUnits.
    EXPECT_EQ(services.searches.count(QStringLiteral("morv.unt")), 2);
    EXPECT_TRUE(boxes().isEmpty()) << "a missing file is no broken file";
    unitsFile(kApiUnitsExample);
    EXPECT_NEAR(convert(1, L"km", L"m"), 1000, 1e-9);
    // The units are loaded and valid here, so the failure comes from the null result pointer
    // alone.
    EXPECT_EQ(api->ksx_cvunitW(1, L"km", L"m", nullptr), -5001);
}

TEST_F(ApiUnits, TheFactoryFileConverts)
{
    QFile factory(QStringLiteral(VIREOQT_FACTORY_SUPPORT "/morv.unt"));
    ASSERT_TRUE(factory.open(QIODevice::ReadOnly));
    // The shipped file is copied through the same search path as the small examples, so only its
    // content differs.
    unitsFile(factory.readAll());
    struct Case
    {
        double value;
        const wchar_t* from;
        const wchar_t* to;
        double expected;
    };
    const Case cases[] = {
        {1, L"mile", L"km", 1.609344},  {1, L"ft", L"mm", 304.8},          {212, L"fahrenheit", L"celsius", 100},
        {1, L"acre", L"m2", 4046.8564224}, {180, L"degrees", L"radians", 3.14159265358979}, {1, L"gallon", L"litres", 3.785411784},
        {2, L"hours", L"seconds", 7200}, {1, L"lb", L"g", 453.59237},
    };
    // Fahrenheit to Celsius needs an offset as well as a factor: (212 - 32) / 1.8 = 100.
    for (const Case& c : cases)
        EXPECT_NEAR(convert(c.value, c.from, c.to), c.expected, 1e-6 * std::max(1.0, c.expected))
            << QString::fromWCharArray(c.from).toStdString();
    EXPECT_TRUE(boxes().isEmpty());
}

} // namespace
