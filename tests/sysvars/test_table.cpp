// The one variable table against the counts, names and rules that the design
// documents give (expected values are written out here, never read from the table).

#include <sysvars/TqSysVarTable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <map>
#include <set>
#include <string>

namespace
{

using Kind = TqSysVarKind;

// The five kinds split the whole table: 1 + 34 + 340 + 33 + 54 = 462. Adding or removing a row
// means changing its kind's count, the total, and the type and persistence counts in the tests
// below.
TEST(SysVarTable, CountsPerKindAndReadOnly)
{
    struct Expected
    {
        Kind kind;
        int count;
        int readOnly;
    };
    const Expected expected[] = {{Kind::MenuName, 1, 1},
                                 {Kind::Drawing, 34, 17},
                                 {Kind::App, 340, 61},
                                 {Kind::TakenOver, 33, 16},
                                 {Kind::Registry, 54, 0}};
    // With the total fixed as well, a row of a sixth kind cannot slip in: the five counts already
    // use up all 462 rows.
    EXPECT_EQ(CTqSysVarTable::all().size(), 462u);
    for (const Expected& e : expected)
    {
        int count = 0;
        int readOnly = 0;
        for (const CTqSysVarData& row : CTqSysVarTable::all())
            if (row.kind == e.kind)
            {
                ++count;
                readOnly += row.readOnly ? 1 : 0;
            }
        EXPECT_EQ(count, e.count) << int(e.kind);
        EXPECT_EQ(readOnly, e.readOnly) << int(e.kind);
    }
}

TEST(SysVarTable, ValueTypesPerKind)
{
    using Counts = std::map<std::string, int>;
    // Each kind's type counts add up to its row count above, for example 12 + 12 + 7 + 3 = 34 for
    // Drawing. Types are compared by their spelled name, so a respelled type fails like a wrong
    // one.
    const std::map<Kind, Counts> expected = {
        {Kind::MenuName, {{"OdString", 1}}},
        {Kind::App,
         {{"short", 223},
          {"OdString", 63},
          {"int", 29},
          {"bool", 16},
          {"double", 8},
          {"OdGePoint2d", 1}}},
        {Kind::Drawing, {{"short", 12}, {"double", 12}, {"OdString", 7}, {"OdGePoint3d", 3}}},
        {Kind::TakenOver,
         {{"bool", 7},
          {"short", 6},
          {"double", 6},
          {"OdString", 4},
          {"OdGePoint2d", 3},
          {"OdGePoint3d", 2},
          {"OdDbObjectId", 1},
          {"OdDbDate", 1},
          {"OdCodePageId", 1},
          {"OdGeVector3d", 1},
          {"signed char", 1}}},
        {Kind::Registry,
         {{"short", 28},
          {"bool", 15},
          {"double", 3},
          {"unsigned int", 3},
          {"OdString", 2},
          {"signed char", 1},
          {"OdDb::LineWeight", 1},
          {"OdDb::ProxyImage", 1}}}};
    std::map<Kind, Counts> actual;
    for (const CTqSysVarData& row : CTqSysVarTable::all())
        ++actual[row.kind][row.type];
    // Map equality works both ways: a type or kind that only the table has fails just as a missing
    // one does.
    EXPECT_EQ(actual, expected);
}

TEST(SysVarTable, IdRangesTellTheKind)
{
    // The ranges do not overlap, so an id alone gives the kind. A kind outside these five would
    // match no case here; the totals in the counts test rule it out.
    for (const CTqSysVarData& row : CTqSysVarTable::all())
    {
        switch (row.kind)
        {
        case Kind::MenuName:
            EXPECT_EQ(row.id, -1);
            break;
        case Kind::Drawing:
            // 4098 to 4131 is 34 ids, one for each Drawing row.
            EXPECT_TRUE(row.id >= 4098 && row.id <= 4131) << row.id;
            break;
        case Kind::App:
            // 342 ids for 340 rows: the difference is the two gaps, 4409 and 4437, looked up
            // below.
            EXPECT_TRUE(row.id >= 4132 && row.id <= 4473) << row.id;
            break;
        case Kind::TakenOver:
            EXPECT_TRUE(row.id >= 4474 && row.id <= 4524) << row.id;
            break;
        case Kind::Registry:
            EXPECT_TRUE(row.id >= 4527 && row.id <= 4580) << row.id;
            break;
        }
    }
    // Ids that are not variables: two gaps of the own range, the drawing-header
    // undo codes and the ids between the taken-over and registry ranges.
    for (int id : {4409, 4437, 4481, 4504, 4505, 4506, 4525, 4526, 4097, 4581})
        EXPECT_EQ(CTqSysVarTable::find(id), nullptr) << id;
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(CTqSysVarTable::find(4475), nullptr);
    EXPECT_STREQ(CTqSysVarTable::find(4475)->name, L"CTAB");
}

TEST(SysVarTable, NamesAndTheReInitRename)
{
    const CTqSysVarData* reInit = CTqSysVarTable::find(4301);
    ASSERT_NE(reInit, nullptr);
    EXPECT_STREQ(reInit->name, L"RE_INIT") << "registered as RE_INIT";
    // The row keeps its registered name, with the underscore, while the dictionary name has a
    // hyphen. The settings key follows the registered name.
    EXPECT_STREQ(CTqSysVarTable::dictionaryName(*reInit), L"RE-INIT");
    EXPECT_STREQ(reInit->settingsKey, "RE_INIT");
    // Lookup by name goes by the dictionary name and ignores case, and it returns the very row
    // that lookup by id gives. The registered spelling therefore finds nothing.
    EXPECT_EQ(CTqSysVarTable::findByName(L"re-init"), reInit);
    EXPECT_EQ(CTqSysVarTable::findByName(L"RE_INIT"), nullptr);

    const std::set<std::wstring> mixedCase = {L"R12SaveDeviation",
                                              L"R12SaveAccuracy",
                                              L"AcisSaveAsMode",
                                              L"AcisProxyMode",
                                              L"DxfTextAdjustAlignment",
                                              L"RecomputeDimBlocksRequired",
                                              L"MtMode"};
    std::set<std::wstring> seen;
    std::set<std::wstring> upper;
    for (const CTqSysVarData& row : CTqSysVarTable::all())
    {
        // This is the registered name, so RE_INIT counts as plain; the hyphen of its dictionary
        // name would have put it among the mixed-case names.
        std::wstring name = row.name;
        std::wstring folded;
        bool plain = true;
        for (wchar_t c : name)
        {
            folded += wchar_t(std::towupper(c));
            plain = plain && ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_');
        }
        // insert reports false for a name already present. Two names differing only in case would
        // make the case-blind findByName ambiguous.
        EXPECT_TRUE(upper.insert(folded).second) << "unique without case: " << folded;
        if (!plain)
            seen.insert(name);
    }
    // A new name with a lower-case letter must be added to the list above, and a listed name
    // changed to capitals must leave it.
    EXPECT_EQ(seen, mixedCase);
    EXPECT_EQ(CTqSysVarTable::findByName(L"MTMODE")->id, 4580);
    EXPECT_EQ(CTqSysVarTable::findByName(L"3dmsensitivity")->id, 4132);
}

TEST(SysVarTable, ReadOnlyApplicationVariables)
{
    for (const wchar_t* name : {L"ACADVER", L"SCREENSIZE", L"TABMENUNAME", L"ACADPREFIX",
                                L"LASTAPPLOADFOLDER", L"BUILDVERSION"})
        EXPECT_TRUE(CTqSysVarTable::findByName(name)->readOnly) << name;
    for (const wchar_t* name : {L"APERTURE", L"EXPERT", L"WSCURRENT", L"3DMSENSITIVITY"})
        EXPECT_FALSE(CTqSysVarTable::findByName(name)->readOnly) << name;
    for (const wchar_t* name : {L"DBMOD", L"UNDOCTL", L"ERRNO", L"VIEWCTR", L"DWGTITLED"})
        EXPECT_TRUE(CTqSysVarTable::findByName(name)->readOnly) << name;
    // The lists go beyond application variables: CTAB, id 4475, lies in the taken-over range and
    // MtMode, id 4580, in the registry range.
    for (const wchar_t* name : {L"CIRCLERAD", L"CTAB", L"OLEFRAME", L"ATTREQ", L"MtMode"})
        EXPECT_FALSE(CTqSysVarTable::findByName(name)->readOnly) << name;
}

TEST(SysVarTable, PersistenceCounts)
{
    std::map<TqSysVarPersistence, int> counts;
    for (const CTqSysVarData& row : CTqSysVarTable::all())
        ++counts[row.persistence];
    // The four counts add up to 462, so each row has one of these persistences. One that no row
    // uses would read as 0 and fail.
    EXPECT_EQ(counts[TqSysVarPersistence::Saved], 339);
    EXPECT_EQ(counts[TqSysVarPersistence::DefaultOnly], 53);
    EXPECT_EQ(counts[TqSysVarPersistence::LoadedOnly], 2);
    EXPECT_EQ(counts[TqSysVarPersistence::NotApplicable], 68);
}

// Documented accepted and refused values of a few setters' rules.
TEST(SysVarTable, NumericRules)
{
    struct Case
    {
        const wchar_t* name;
        double value;
        bool accepted;
    };
    // Most pairs sit on either side of a limit, such as 50 and 51 for PICKBOX. The larger HPANG
    // value, 6.2832, is just above two pi. NaN compares false with any bound and infinity passes a
    // lower bound, so CIRCLERAD must refuse both explicitly. SELECTBOX takes 65586, which is 50 in
    // its low 16 bits.
    const Case cases[] = {{L"PICKBOX", 50, true},
                          {L"PICKBOX", 51, false},
                          {L"GRIPCOLOR", 255, true},
                          {L"GRIPCOLOR", 0, false},
                          {L"LWDISPSCALE", 1.0, true},
                          {L"LWDISPSCALE", 0.05, false},
                          {L"LWDEFAULT", -3, true},
                          {L"LWDEFAULT", 7, false},
                          {L"CIRCLERAD", 0, true},
                          {L"CIRCLERAD", -1, false},
                          {L"HPANG", 6.283185307179586, true},
                          {L"HPANG", 6.2832, false},
                          {L"RE-INIT", 16, true},
                          {L"RE-INIT", 17, false},
                          {L"CMDECHO", 2, false},
                          {L"HPDRAWORDER", 4, true},
                          {L"OFFSETDIST", -5, true},
                          {L"CIRCLERAD", std::nan(""), false},
                          {L"CIRCLERAD", INFINITY, false},
                          {L"SELECTBOX", 65536 + 50, true},
                          {L"ATTREQ", 0, true}};
    for (const Case& c : cases)
    {
        // Names here must be dictionary names, hence RE-INIT with a hyphen.
        const CTqSysVarData* row = CTqSysVarTable::findByName(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        // A failure prints the length of the name and the value, so PICKBOX with 51 shows as "7
        // 51".
        EXPECT_EQ(row->rule.acceptsNumber(c.value), c.accepted)
            << std::wstring(c.name).size() << " " << c.value;
    }
    // These rules are not numeric ranges, so only their kind is checked.
    EXPECT_EQ(CTqSysVarTable::findByName(L"CTAB")->rule.kind, TqRuleKind::OpensForRead);
    EXPECT_EQ(CTqSysVarTable::findByName(L"LOGFILEPATH")->rule.kind, TqRuleKind::ExistingFolder);
    EXPECT_EQ(CTqSysVarTable::findByName(L"LANGUAGE")->rule.kind, TqRuleKind::Language);
    EXPECT_EQ(CTqSysVarTable::findByName(L"MENUNAME")->rule.kind, TqRuleKind::None);
}

TEST(SysVarTable, Companions)
{
    // A companion is given by id, and 0, which lies in no kind's range, means there is none.
    EXPECT_EQ(CTqSysVarTable::findByName(L"TEXTED")->companion, 4189);     // DTEXTED
    EXPECT_EQ(CTqSysVarTable::findByName(L"SELECTBOX")->companion, 4536);  // PICKBOX
    EXPECT_EQ(CTqSysVarTable::findByName(L"OSNAPHATCH")->companion, 4271); // OSOPTIONS
    EXPECT_EQ(CTqSysVarTable::findByName(L"APERTURE")->companion, 0);
}

} // namespace
