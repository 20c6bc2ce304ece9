// Points, numbers in the drawing's units, units of the units file, drawings and
// colours as a LISP program at the command line reaches them through the document's
// interface object.

#include "LispRoadTestSupport.h"

using namespace commandroad;

namespace
{

class LispGeometryTest : public RealLispTest
{
protected:
    // The last line the command line showed for one expression (the echo comes first).
    std::string answer(const wchar_t* expression)
    {
        services.lines.clear();
        send((std::wstring(expression) + L"\n").c_str());
        const QStringList lines = services.Shown().trimmed().split(QLatin1Char('\n'));
        return lines.last().trimmed().toStdString();
    }
};

TEST_F(LispGeometryTest, PointFunctions)
{
    struct Case
    {
        const wchar_t* expression;
        const char* shown;
    };
    const Case cases[] = {
        {L"(distance '(0 0 0) '(3 4 12))", "13.0"},
        {L"(distance '(0 0) '(3 4 12))", "5.0"},
        {L"(angle '(0 0) '(0 -1))", "4.71239"},
        {L"(polar '(1 1) 0 2)", "(3.0 1.0)"},
        {L"(polar '(1 1 5) 0 2)", "(3.0 1.0 5.0)"},
        {L"(inters '(0 0) '(2 2) '(0 2) '(2 0))", "(1.0 1.0)"},
        {L"(inters '(0 0) '(1 0) '(3 -1) '(3 1))", "nil"},
        {L"(inters '(0 0) '(1 0) '(3 -1) '(3 1) nil)", "(3.0 0.0)"},
        // Unless all four points are 3D the lines meet in the XY plane.
        {L"(inters '(0.0 0.0) '(10.0 0.0) '(5 -5 1) '(5 5 2))", "(5.0 0.0)"},
        {L"(inters '(0 0 7) '(10 0 7) '(5 -5) '(5 5))", "(5.0 0.0)"},
        {L"(inters '(0 0 0) '(10 0 0) '(5 -5 1) '(5 5 2) nil)", "nil"},
        {L"(inters '(0 0 1) '(10 0 1) '(5 -5 1) '(5 5 1))", "(5.0 0.0 1.0)"},
        {L"(inters '(0 0) '(10 0) '(5 1 3) '(6 1 0) nil)", "nil"},
        {L"(trans '(1 2 3) 0 1)", "(1.0 2.0 3.0)"},
        {L"(trans '(1 2 3) 3 0)", "nil"},
        {L"(trans '(1 2 3) 0 '(0 0 0))", "nil"},
        {L"(trans '(1 2 3) 0 '(5 0 0))", "(2.0 3.0 1.0)"},
        {L"(trans (trans '(1 2 3) 0 '(5 0 0)) '(5 0 0) 0)", "(1.0 2.0 3.0)"},
        // A system code past 16 bits is no other code wrapped.
        {L"(trans '(1 2) 65537 0)", "; error: bad argument value: 65537"},
        {L"(trans '(1 2) 0 -65535)", "; error: bad argument value: -65535"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(c.expression), c.shown) << QString::fromWCharArray(c.expression).toStdString();
    EXPECT_NE(answer(L"(distance 1 2)").find("bad argument type"), std::string::npos);
}

TEST_F(LispGeometryTest, NumbersInTheDrawingsUnits)
{
    struct Case
    {
        const wchar_t* expression;
        const char* shown;
    };
    const Case cases[] = {
        {L"(angtos 1.5707963267949 0 1)", "\"90.0\""},
        {L"(rtos 17.5 2 2)", "\"17.50\""},
        {L"(rtos 17.5 4 2)", "\"1'-5 1/2\\\"\""},
        {L"(distof \"1'6\\\"\")", "18.0"},
        {L"(distof \"abc\")", "nil"},
        {L"(angtof \"180\" 0)", "3.14159"},
        // Past the whole numbers of a fractional form, a decimal text.
        {L"(rtos 5e17 4 8)", "\"500000000000000000.00000000\""},
        {L"(rtos -1e19 5 8)", "\"-10000000000000000000.00000000\""},
        {L"(rtos 1e16 5 8)", "\"10000000000000000\""},
        {L"(rtos (expt 2.0 5000) 4 2)", "\"inf\""},
        {L"(rtos (expt 2.0 5000) 2 2)", "\"inf\""},
        // Precision is limited as rtos limits it.
        {L"(angtos 1.0 1 8)", "\"57d17'44.8062\\\"\""},
        {L"(angtos 1.0 1 400)", "; error: bad argument value: 400"},
        {L"(angtos 1.0 0 -1)", "; error: bad argument value: -1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(c.expression), c.shown) << QString::fromWCharArray(c.expression).toStdString();
    // A long decimal text, no garbage from an overflow.
    const std::string huge = answer(L"(rtos 1e300 4 0)");
    EXPECT_TRUE(huge.starts_with("\"10000000000000000") && huge.size() == 303) << huge;
    const std::string fine = answer(L"(angtos 1.0 1 16)");
    EXPECT_TRUE(fine.starts_with("\"57d17'44.80624709")) << fine;
}

TEST_F(LispGeometryTest, UnitsOfTheUnitsFile)
{
    services.found.insert(QStringLiteral("morv.unt"), QStringLiteral(VIREOQT_FACTORY_SUPPORT "/morv.unt"));
    EXPECT_EQ(answer(L"(cvunit 1 \"inch\" \"mm\")"), "25.4");
    EXPECT_EQ(answer(L"(cvunit 2 \"KM\" \"metres\")"), "2000.0");
    EXPECT_EQ(answer(L"(cvunit 1 \"inch\" \"kg\")"), "nil");
}

TEST_F(LispGeometryTest, DrawingsAndColours)
{
    struct Case
    {
        const wchar_t* expression;
        const char* shown;
    };
    const Case cases[] = {
        {L"(getrgb 1)", "16711680"},
        {L"(getrgb 5)", "255"},
        {L"(getdesktopcolor 1)", "7"},
        {L"(getdesktopcolor 9)", "nil"},
        {L"(setdesktopcolor 0 257)", "nil"},
        {L"(qvxsaveas \"/nonexistent/folder/x.dxf\")", "nil"},
        {L"(qvxopen \"absent-drawing.dxf\")", "nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(c.expression), c.shown) << QString::fromWCharArray(c.expression).toStdString();
}

} // namespace
