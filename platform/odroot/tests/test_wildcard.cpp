#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdString.h>
#include <OdRoot/OdWildcard.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

struct WcCase
{
    const OdChar* text;
    const OdChar* pattern;
    bool exact;
    bool noCase;
};

const WcCase kCases[] = {
    {L"LAYER1", L"LAYER1", true, true},
    {L"layer1", L"LAYER1", false, true},
    {L"", L"*", true, true},
    {L"", L"", true, true},
    {L"A", L"", false, false},
    {L"DIM-12", L"DIM*", true, true},
    {L"XDIM", L"DIM*", false, false},
    {L"ABCDE", L"A*C*E", true, true},
    {L"ABCDEX", L"A*C*E", false, false},
    {L"A1", L"A#", true, true},
    {L"AB", L"A#", false, false},
    {L"A1B", L"#", false, false},
    {L"X\u00C4", L"X@", true, true},
    {L"X1", L"X@", false, false},
    {L"A-B", L"A.B", true, true},
    {L"A1B", L"A.B", false, false},
    {L"ABC", L"A?C", true, true},
    {L"AC", L"A?C", false, false},
    {L"WALL", L"~WALL", false, false},
    {L"DOOR", L"~WALL", true, true},
    {L"wall", L"~WALL", true, false},
    {L"B", L"[ABC]", true, true},
    {L"D", L"[ABC]", false, false},
    {L"D", L"[~ABC]", true, true},
    {L"M", L"[A-Z]", true, true},
    {L"m", L"[A-Z]", false, true},
    {L"5", L"[0-46-9]", false, false},
    {L"7", L"[0-46-9]", true, true},
    {L"*", L"`*", true, true},
    {L"A", L"`*", false, false},
    {L"A,B", L"A`,B", true, true},
    {L"#", L"`#", true, true},
    {L"B", L"A,B,C", true, true},
    {L"D", L"A,B,C", false, false},
    {L"0", L"A*,~B*", true, true},
    {L"BX", L"A*,~B*", false, false},
    {L"]", L"[]]", true, true},
    {L"[X", L"[X", true, true},
    {L"~A", L"X,`~A", true, true},
    {L"A~", L"A~", true, true},
};

} // namespace

TEST(Wildcard, PatternTable)
{
    for (const WcCase& c : kCases)
    {
        const std::string where = std::string(OdAnsiString(OdString(c.text)).c_str()) + " ~ " +
                                  OdAnsiString(OdString(c.pattern)).c_str();
        EXPECT_EQ(odutWcMatch(c.text, c.pattern), c.exact) << where;
        EXPECT_EQ(odutWcMatchNoCase(c.text, c.pattern), c.noCase) << where;
    }
}
