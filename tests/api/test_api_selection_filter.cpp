// Selection filters: the evaluator against entity data by a table of cases
// (patterns, relational and per-coordinate operators, bit tests, defaults of missing
// codes, logical groups, extended-data applications and the errors), and the filter
// test the selection sets run when an add-on selects with a filter.

#include "ObjectListsTestSupport.h"

#include "api/KSXWrapper.h"

#include <OdDb/OdDbCircle.h>

#include <string>
#include <vector>

namespace
{
using objectliststest::ListItem;
using objectliststest::N;
using objectliststest::P;
using objectliststest::R;
using objectliststest::S;
using objectliststest::T;

// The fixture runs filters on two levels. evaluate hands a filter and an entity, both written as
// lists of codes and values, straight to the wrapper of the document, which lets a table of cases
// cover operators, defaults and errors without drawing anything. selected goes through ksx_ssgetW
// with real entities and counts what passes. The evaluator answers 0 for a pass, while CheckFilter
// on the API object answers 1, so expected values cannot be carried over from one to the other.
class ApiSelectionFilterTest : public objectliststest::ObjectListsDrawing
{
protected:
    void SetUp() override
    {
        objectliststest::ObjectListsDrawing::SetUp();
        wrapper = document->GetKSXWrapper();
        ASSERT_NE(wrapper, nullptr);
    }
    // Runs the evaluator at the top level: 0 passes, 1 does not, -1 an error of the
    // top level itself (an error inside a group makes the top level answer 1).
    short evaluate(const std::vector<ListItem>& filter, const std::vector<ListItem>& entity)
    {
        // Clears the error number of the previous case, since the tables compare it after each
        // evaluation and expect 0 where nothing went wrong.
        api->ResetZVERRNO();
        const ksx_resbufW* cursor = list(filter);
        return wrapper->Check_Filter(cursor, list(entity), 0, nullptr);
    }
    OdDbObjectId addCircle(double radius)
    {
        OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
        circle->setRadius(radius);
        return append(circle.get());
    }
    // Gives the number of selected entities, and 0 if the call makes no set. An empty filter is
    // passed as null. The set is freed after counting, which the check for remaining sets at the
    // end of the mode test depends on.
    int selected(const wchar_t* mode, const std::vector<ListItem>& filter)
    {
        unsigned long set[2] = {0, 0};
        if (api->ksx_ssgetW(mode, nullptr, nullptr, filter.empty() ? nullptr : list(filter), set) != 5100)
            return 0;
        int count = 0;
        api->ksx_sslength(set, &count);
        api->ksx_ssfree(set);
        return count;
    }

    CKSXWrapper* wrapper = nullptr;
};

// One row of a table: the filter is run against the entity list, and both the answer of evaluate
// and the error number have to match.
struct SelFilterCase
{
    // Printed when the row fails, as the loop gives no other hint at which case it was.
    const char* what;
    std::vector<ListItem> filter;
    std::vector<ListItem> entity;
    short result;
    int errnoValue;
};

// Has neither colour, line type nor radius, so the table also uses it to test what a missing code
// counts as.
const std::vector<ListItem> selFilterLine = {T(0, L"LINE"), T(8, L"Wall-1")};
const std::vector<ListItem> selFilterCircle = {T(0, L"CIRCLE"), T(8, L"0"), R(40, 1.0)};
const std::vector<ListItem> selFilterArc = {T(0, L"ARC"), T(8, L"0")};

// A code missing from the entity is compared with its default: 256 for colour 62, "0" for layer 8
// and (0, 0, 1) for extrusion 210. Code 40 has none and fails. Layer patterns ignore case, while
// codes 1 and 6 keep it, so "bylayer" does not match the default line type.
TEST_F(ApiSelectionFilterTest, TestsByClassAndOperator)
{
    // The entity value stands on the left of the operator: radius 1.0 passes "<" 2.5. The test "&"
    // needs one common bit, "&=" the whole mask. With mask 9 the value 8 passes "&" because 9 & 8
    // is 8, but fails "&=" because 8 is not 9. The value 11 passes "&=", as 11 & 9 is 9. For
    // several nodes of one code, a single passing node is enough: 4.0 passes ">" 3.0 although 1.0
    // does not.
    const std::vector<SelFilterCase> cases = {
        {"layer pattern ignores case", {T(8, L"WALL*")}, selFilterLine, 0, 0},
        {"layer pattern that does not match", {T(8, L"ROOF*")}, selFilterLine, 1, 0},
        {"text value keeps its case", {T(1, L"abc")}, {T(0, L"TEXT"), T(1, L"ABC")}, 1, 0},
        {"text value of the same case", {T(1, L"ABC")}, {T(0, L"TEXT"), T(1, L"ABC")}, 0, 0},
        {"not equal to a pattern", {T(-4, L"!="), T(0, L"LINE")}, selFilterCircle, 0, 0},
        {"less than, smaller radius", {T(-4, L"<"), R(40, 2.5)}, {R(40, 1.0)}, 0, 0},
        {"less than, same radius", {T(-4, L"<"), R(40, 2.5)}, {R(40, 2.5)}, 1, 0},
        {"greater or equal, spelled =>", {T(-4, L"=>"), R(40, 2.5)}, {R(40, 2.5)}, 0, 0},
        {"any value", {T(-4, L"*"), R(40, 99.0)}, {R(40, 1.0)}, 0, 0},
        {"operator applies to the next node only", {T(-4, L">"), R(40, 0.5), R(40, 1.0)}, {R(40, 1.0)}, 0, 0},
        {"per coordinate", {T(-4, L">,>,*"), P(10, 0, 0, 99)}, {P(10, 1, 1, -5)}, 0, 0},
        {"per coordinate, x fails", {T(-4, L">,>,*"), P(10, 0, 0, 99)}, {P(10, -1, 1, -5)}, 1, 0},
        {"point equality", {P(10, 1, 2, 3)}, {P(10, 1, 2, 3)}, 0, 0},
        {"point below in every coordinate", {T(-4, L"<"), P(10, 5, 5, 5)}, {P(10, 1, 2, 6)}, 1, 0},
        {"bit test, bit set", {T(-4, L"&"), S(70, 1)}, {S(70, 3)}, 0, 0},
        {"bit test, bit clear", {T(-4, L"&"), S(70, 1)}, {S(70, 2)}, 1, 0},
        {"bit test, one bit of the mask set", {T(-4, L"&"), S(70, 9)}, {S(70, 8)}, 0, 0},
        {"masked equality, one bit of the mask set", {T(-4, L"&="), S(70, 9)}, {S(70, 8)}, 1, 0},
        {"masked equality, every bit of the mask set", {T(-4, L"&="), S(70, 9)}, {S(70, 11)}, 0, 0},
        {"masked equality, no bit set", {T(-4, L"&="), S(70, 9)}, {S(70, 2)}, 1, 0},
        {"integer equality", {S(70, 2)}, {S(70, 2)}, 0, 0},
        {"one of several nodes passes", {T(-4, L">"), R(40, 3.0)}, {R(40, 1.0), R(40, 4.0)}, 0, 0},
        {"missing colour asked by default", {S(62, 256)}, selFilterLine, 0, 0},
        {"missing colour asked otherwise", {S(62, 1)}, selFilterLine, 1, 0},
        {"missing layer asked by default", {T(8, L"0")}, {T(0, L"LINE")}, 0, 0},
        {"missing line type asked by its default in another case", {T(6, L"bylayer")}, {T(0, L"LINE")}, 1, 0},
        {"missing extrusion asked by default", {P(210, 0, 0, 1)}, {T(0, L"LINE")}, 0, 0},
        {"missing radius", {R(40, 1.0)}, {T(0, L"LINE")}, 1, 0},
        {"unclassified code passes", {S(290, 1)}, {T(0, L"LINE")}, 0, 0},
        {"xdata application pattern", {N(-3), T(1001, L"APP*")},
         {T(0, L"LINE"), N(-3), T(1001, L"APPX"), T(1000, L"x")}, 0, 0},
        {"xdata of another application", {N(-3), T(1001, L"APP*")},
         {T(0, L"LINE"), N(-3), T(1001, L"OTHER")}, 1, 0},
        {"no xdata", {N(-3), T(1001, L"APP*")}, selFilterLine, 1, 0},
        {"xdata marker at the end", {T(0, L"LINE"), N(-3)}, selFilterLine, 0, 0},
        {"code out of range", {T(1100, L"x")}, selFilterLine, -1, 43},
        {"unknown operator", {T(-4, L"=="), T(0, L"LINE")}, selFilterLine, -1, 38},
        {"opening and closing run together", {T(-4, L"<ANDAND>"), T(0, L"LINE")}, selFilterLine, -1, 38},
        {"closing operator of another kind", {T(-4, L"<AND"), T(0, L"LINE"), T(-4, L"OR>")}, selFilterLine, 1, 38},
        {"opening operator at the end", {T(0, L"LINE"), T(-4, L"<OR")}, selFilterLine, -1, 38},
        {"closing operator without a group", {T(0, L"LINE"), T(-4, L"AND>")}, selFilterLine, -1, 38},
        {"unclosed group", {T(-4, L"<AND"), T(0, L"LINE")}, selFilterLine, 1, 36},
    };
    for (const SelFilterCase& test : cases)
    {
        EXPECT_EQ(evaluate(test.filter, test.entity), test.result) << test.what;
        EXPECT_EQ(drawing->getERRNO(), test.errnoValue) << test.what;
        // The counter is static and outlives the call. A rest left behind by a failed group would
        // be carried into the next evaluation.
        EXPECT_EQ(CKSXWrapper::nRekursionen, 0) << test.what;
    }
}

TEST_F(ApiSelectionFilterTest, LogicalGroups)
{
    const std::vector<ListItem> lineOrCircle = {T(-4, L"<OR"), T(0, L"LINE"), T(0, L"CIRCLE"), T(-4, L"OR>")};
    const std::vector<ListItem> notLine = {T(-4, L"<NOT"), T(0, L"LINE"), T(-4, L"NOT>")};
    const std::vector<ListItem> lineXorWall = {T(-4, L"<XOR"), T(0, L"LINE"), T(8, L"WALL*"), T(-4, L"XOR>")};
    // An arc on layer 0 passes the inner OR, and the NOT passes as the layer is no wall, so the
    // AND gives 0. A line on Wall-1 passes the OR too, but the NOT fails and the AND gives 1.
    const std::vector<ListItem> nested = {T(-4, L"<AND"), T(-4, L"<OR"), T(0, L"LINE"), T(0, L"ARC"),
                                          T(-4, L"OR>"), T(-4, L"<NOT"), T(8, L"WALL*"), T(-4, L"NOT>"),
                                          T(-4, L"AND>")};
    // NOT takes one operand and XOR two. The last two rows give one too many and expect error 41,
    // with the answer 1 because the error arises inside a group.
    const std::vector<SelFilterCase> cases = {
        {"or: line", lineOrCircle, selFilterLine, 0, 0},
        {"or: circle", lineOrCircle, selFilterCircle, 0, 0},
        {"or: arc", lineOrCircle, selFilterArc, 1, 0},
        {"not: line", notLine, selFilterLine, 1, 0},
        {"not: circle", notLine, selFilterCircle, 0, 0},
        {"xor: both true", lineXorWall, selFilterLine, 1, 0},
        {"xor: one true", lineXorWall, {T(0, L"LINE"), T(8, L"0")}, 0, 0},
        {"xor: none true", lineXorWall, selFilterCircle, 1, 0},
        {"nested: arc on layer 0", nested, selFilterArc, 0, 0},
        {"nested: line on a wall layer", nested, selFilterLine, 1, 0},
        {"not with two operands", {T(-4, L"<NOT"), T(0, L"LINE"), T(8, L"0"), T(-4, L"NOT>")}, selFilterCircle, 1, 41},
        {"xor with three operands",
         {T(-4, L"<XOR"), T(0, L"LINE"), T(8, L"0"), R(40, 1.0), T(-4, L"XOR>")}, selFilterCircle, 1, 41},
    };
    for (const SelFilterCase& test : cases)
    {
        EXPECT_EQ(evaluate(test.filter, test.entity), test.result) << test.what;
        EXPECT_EQ(drawing->getERRNO(), test.errnoValue) << test.what;
    }
}

TEST_F(ApiSelectionFilterTest, NestingDeeperThanTheLimitFails)
{
    // The groups are balanced and the LINE inside would match, so the depth alone can make this
    // filter fail.
    std::vector<ListItem> filter(1002, T(-4, L"<AND"));
    filter.push_back(T(0, L"LINE"));
    filter.insert(filter.end(), 1002, T(-4, L"AND>"));
    EXPECT_EQ(evaluate(filter, selFilterLine), 1);
    EXPECT_EQ(drawing->getERRNO(), 42);
    EXPECT_EQ(CKSXWrapper::nRekursionen, 0);

    // One level less is fine.
    std::vector<ListItem> deep(999, T(-4, L"<AND"));
    deep.push_back(T(0, L"LINE"));
    deep.insert(deep.end(), 999, T(-4, L"AND>"));
    // The same shape with 999 groups: the pass of the innermost LINE is handed up through all the
    // ANDs.
    EXPECT_EQ(evaluate(deep, selFilterLine), 0);
}

// With 0 as pass, kind 0 goes from 1 to 0 on a passing test and stays at 1 on a failing one, while
// kind 1 goes from 0 to 1 on a failing test. Kind 3 turns the test round. Kind 2 takes over the
// test at counter 1; at counter 2 it gives 0 for equal inputs and 1 for different ones.
TEST_F(ApiSelectionFilterTest, SolveModeFoldsByGroupKind)
{
    struct
    {
        int kind;
        short value;
        short test;
        short counter;
        short expected;
    } const cases[] = {
        {0, 1, 0, 0, 0}, {0, 1, 1, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 0}, {2, 1, 0, 1, 0},
        {2, 1, 1, 2, 0}, {2, 0, 1, 2, 1}, {3, 0, 1, 1, 0}, {3, 0, 0, 1, 1}, {9, 1, 0, 0, 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CKSXWrapper::Solve_Mode(test.kind, test.value, test.test, test.counter), test.expected)
            << test.kind << " " << test.value << " " << test.test << " " << test.counter;
}

TEST_F(ApiSelectionFilterTest, PerCoordinateOperatorsAreChecked)
{
    // The operators are set apart by blanks, with one at both ends as well, so that an operator
    // can be told from a longer one that contains it.
    const char* relational = " * = != /= <> > < <= =< => >= & &= | ^= ";
    for (const char* valid : {">,>,*", "<=,>=,=", "*,*,!=", "&,=,<>"})
        EXPECT_TRUE(Check_Tripple_Code(valid, relational)) << valid;
    // Refused are two or four parts instead of three, an operator not in the list, an empty part
    // and an empty string. "<=>" begins with a valid operator but is none as a whole.
    for (const char* invalid : {">,>", ">,>,>,>", "==,>,*", ">,,*", "<=>,<,<", ">,>,x", ""})
        EXPECT_FALSE(Check_Tripple_Code(invalid, relational)) << invalid;
    EXPECT_FALSE(Check_Tripple_Code(nullptr, relational));
}

TEST_F(ApiSelectionFilterTest, CheckFilterReadsTheEntityOfTheDrawing)
{
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    unsigned long name[2] = {0, 0};
    CTqAPI::GetADSName(line, name);
    // No filter lets the entity pass, and passing is 1 here.
    EXPECT_EQ(api->CheckFilter(name, nullptr), 1);
    EXPECT_EQ(api->CheckFilter(name, list({T(0, L"LINE")})), 1);
    EXPECT_EQ(api->CheckFilter(name, list({T(0, L"CIRCLE")})), 0);
    // An unclosed group gives 0 just like an entity that does not match. Only the error number 36
    // tells the two apart.
    EXPECT_EQ(api->CheckFilter(name, list({T(-4, L"<AND"), T(0, L"LINE")})), 0);
    EXPECT_EQ(drawing->getERRNO(), 36);

    const unsigned long forged[2] = {12345, 678};
    // The name belongs to no entity, so the filter cannot be applied: the answer is 0 with error
    // 2.
    EXPECT_EQ(api->CheckFilter(forged, list({T(0, L"LINE")})), 0);
    EXPECT_EQ(drawing->getERRNO(), 2);
}

TEST_F(ApiSelectionFilterTest, SelectionByModeAppliesTheFilter)
{
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    addCircle(1.0);
    addCircle(2.5);
    EXPECT_EQ(selected(L"X", {T(0, L"CIRCLE")}), 2);
    // Of the radii 1.0 and 2.5 only the first is below 2.0. The underscore before the mode makes
    // no difference.
    EXPECT_EQ(selected(L"_X", {T(0, L"CIRCLE"), T(-4, L"<"), R(40, 2.0)}), 1);
    // The operator node and its radius form one operand, so the OR takes the line and the circle
    // of radius 2.5.
    EXPECT_EQ(selected(L"X", {T(-4, L"<OR"), T(0, L"LINE"), T(-4, L">"), R(40, 2.0), T(-4, L"OR>")}), 2);
    // "A" drops the filter.
    EXPECT_EQ(selected(L"A", {T(0, L"CIRCLE")}), 3);
    // Nothing passes: no set.
    EXPECT_EQ(selected(L"X", {T(0, L"ARC")}), 0);
    // Sets that were filled have been freed by the helper, and the selection without a match must
    // not have left one either.
    EXPECT_EQ(api->GetKSXSelectionSets()->GetSSCount(), 0);
}
} // namespace
