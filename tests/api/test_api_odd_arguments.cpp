// Arguments add-on code really passes that the interface must refuse with an error
// code, never crash, hang, throw through the caller or report as success: null
// argument lists, chains that loop, unknown modes, lists nested too deep, names a
// drawing cannot hold, numbers that are none, and failures of their own.

#include "LispBridgeTestSupport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

class OddArguments : public lispbridgetest::LispBridgeFixture
{
protected:
    // The interface as an add-on holds it: through the table, so that overloads
    // resolve as they do for outside code.
    CTqAPI* door() { return api; }

    // The entity name of the last entity.
    std::vector<unsigned long> last()
    {
        unsigned long name[2] = {0, 0};
        EXPECT_EQ(api->ksx_entlast(name), 5100);
        return {name[0], name[1]};
    }
    // Makes the entity of list; its name.
    std::vector<unsigned long> make(ksx_resbufW* list)
    {
        EXPECT_EQ(api->ksx_entmakeW(list), 5100);
        api->ksx_relrbW(list);
        return last();
    }
};

TEST_F(OddArguments, ANullArgumentListHoldsNoValues)
{
    // A literal 0 after the first code chooses the argument-list form with a null list.
    struct Case
    {
        int code;
        int madeCode; // 0: no list
    };
    const Case cases[] = {{5019, 5019}, {5021, 5021}, {-3, -3}, {5016, 5016}, {5005, 0}, {5003, 0}, {10, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        ksx_resbufW* wide = door()->ksx_buildlistW(c.code, 0);
        ksx_resbufA* narrow = door()->ksx_buildlistA(c.code, 0);
        if (c.madeCode == 0)
        {
            EXPECT_EQ(wide, nullptr);
            EXPECT_EQ(narrow, nullptr);
        }
        else
        {
            ASSERT_NE(wide, nullptr);
            ASSERT_NE(narrow, nullptr);
            EXPECT_EQ(wide->restype, c.madeCode);
            EXPECT_EQ(wide->rbnext, nullptr);
            EXPECT_EQ(narrow->restype, c.madeCode);
            EXPECT_EQ(narrow->rbnext, nullptr);
        }
        api->ksx_relrbW(wide);
        api->ksx_relrbA(narrow);
        EXPECT_EQ(door()->ksx_commandW(c.code, 0), -5001);
        EXPECT_EQ(door()->ksx_commandA(c.code, 0), -5001);
    }
    EXPECT_EQ(door()->ksx_printfW(L"100%% plain\n", 0), 5100);
    EXPECT_EQ(door()->ksx_printfW(L"%ls\n", 0), -5001);
    EXPECT_EQ(door()->ksx_printfA("%d\n", 0), -5001);
}

TEST_F(OddArguments, AChainThatLoopsIsRefusedByEveryOperationThatWalksIt)
{
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5005, L"0,0", 5005, L"1,1", 5005, L"", 0), 5100);
    // (0 . "LINE") (8 . "0") and back to the first.
    ksx_resbufW* first = api->ksx_buildlistW(5020, L"LINE", 8, L"0", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->rbnext, nullptr);
    first->rbnext->rbnext = first;
    unsigned long name[2] = {0, 0};
    ksx_resbufW* out = nullptr;
    struct Case
    {
        const char* operation;
        int result;
    };
    const Case cases[] = {
        {"ssgetW", door()->ksx_ssgetW(L"X", nullptr, nullptr, first, name)},
        {"cmdW", door()->ksx_cmdW(first)},
        {"entmakeW", door()->ksx_entmakeW(first)},
        {"entmodW", door()->ksx_entmodW(first)},
        {"tblmakeW", door()->ksx_tblmakeW(first)},
        {"putsymW", door()->ksx_putsymW(L"tqloop", first)},
        {"invokeW", door()->ksx_invokeW(first, &out)},
        {"copyresbufW", door()->ksx_copyresbufW(first, &out)},
        {"relrbW", door()->ksx_relrbW(first)},
        {"retlistW", door()->ksx_retlistW(first)},
        {"setvarW", door()->ksx_setvarW(L"USERI1", first)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, -5001) << c.operation;
    EXPECT_EQ(out, nullptr);
    first->rbnext->rbnext = nullptr;
    EXPECT_EQ(api->ksx_relrbW(first), 5100);
}

TEST_F(OddArguments, AnUnknownSelectionModeIsRefusedAndAsksNothing)
{
    ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5005, L"0,0", 5005, L"1,1", 5005, L"", 0), 5100);
    unsigned long name[2] = {0, 0};
    for (const wchar_t* mode : {L"QQ", L"XQ", L"_Q", L"?"})
        EXPECT_EQ(api->ksx_ssgetW(mode, nullptr, nullptr, nullptr, name), -5001) << CTqString(mode).ansi_str();
    for (const wchar_t* mode : {L"X", L"_X", L"_x", L"A"})
    {
        EXPECT_EQ(api->ksx_ssgetW(mode, nullptr, nullptr, nullptr, name), 5100) << CTqString(mode).ansi_str();
        api->ksx_ssfree(name);
    }
}

TEST_F(OddArguments, AListNestedTooDeepIsAnErrorCodeNotAnException)
{
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    const int depth = 50000;
    for (int i = 0; i < 2 * depth; ++i)
    {
        ksx_resbufW* node = api->ksx_newrbW(i < depth ? 5016 : 5017);
        (tail != nullptr ? tail->rbnext : head) = node;
        tail = node;
    }
    EXPECT_EQ(door()->ksx_putsymW(L"tqdeep", head), -5001);
    ksx_resbufW* call = api->ksx_buildlistW(5005, L"list", 0);
    call->rbnext = head;
    ksx_resbufW* out = nullptr;
    EXPECT_EQ(door()->ksx_invokeW(call, &out), -5001);
    EXPECT_EQ(out, nullptr);
    api->ksx_relrbW(call);
}

TEST_F(OddArguments, FailuresAnswerTheirErrorCode)
{
    ksx_resbufW* out = nullptr;
    ksx_resbufA* narrowOut = nullptr;
    wchar_t text[32] = L"untouched";
    char narrow[32] = "untouched";
    ASSERT_EQ(api->ksx_regappW(L"TQAPP"), 5100);
    auto line = [&](ksx_resbufW* tail)
    {
        const double from[3] = {0, 0, 0};
        const double to[3] = {1, 0, 0};
        ksx_resbufW* list = api->ksx_buildlistW(5020, L"LINE", 10, from, 11, to, 0);
        list->rbnext->rbnext->rbnext = tail;
        const int result = api->ksx_entmakeW(list);
        api->ksx_relrbW(list);
        return result;
    };
    struct Case
    {
        const char* what;
        int result;
        int expected;
    };
    const Case cases[] = {
        {"command of no name", api->ksx_commandW(5005, L"NOSUCHCMD", 0), -5001},
        {"command of no global name", api->ksx_commandW(5005, L"_NOSUCHCMD", 0), -5001},
        {"a command that is one", api->ksx_commandW(5005, L"_LINE", 5005, L"0,0", 5005, L"2,0", 5005, L"", 0), 5100},
        {"a system variable", api->ksx_commandW(5005, L"USERI1", 5005, L"3", 0), 5100},
        {"no expression", api->ksx_invoke_lispW(nullptr, &out), -5001},
        {"no narrow expression", door()->ksx_invoke_lispA(nullptr, &narrowOut), -5001},
        {"extended data of no application", line(api->ksx_buildlistW(-3, 1000, L"x", 0)), -5001},
        {"extended data without its marker", line(api->ksx_buildlistW(1000, L"x", 0)), -5001},
        {"extended data of its application", line(api->ksx_buildlistW(-3, 1001, L"TQAPP", 1000, L"x", 0)), 5100},
        {"rtos into no buffer", api->ksx_rtosW(1.5, 2, 2, nullptr, 10), -5001},
        {"rtos into no room", api->ksx_rtosW(1.5, 2, 2, text, 0), -5001},
        {"angtos into no room", api->ksx_angtosW(1.5, 0, 2, text, 0), -5001},
        {"narrow rtos into no room", api->ksx_rtosA(1.5, 2, 2, narrow, 0), -5001},
        {"rtos into room", api->ksx_rtosW(1.5, 2, 2, text, 32), 5100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(std::wstring(text), L"1.50");
    EXPECT_EQ(std::string(narrow), "untouched");
}

TEST_F(OddArguments, NamesAndSymbolsTheDrawingCannotHoldAreRefused)
{
    unsigned long dictionary[2] = {0, 0};
    ASSERT_EQ(api->ksx_namedobjdict(dictionary), 5100);
    const std::wstring longName(100000, L'A');
    struct Case
    {
        const char* what;
        int result;
        int expected;
    };
    const Case cases[] = {
        {"regapp empty", api->ksx_regappW(L""), -5001},
        {"regapp too long", api->ksx_regappW(longName.c_str()), -5001},
        {"regapp with *", api->ksx_regappW(L"bad*name"), -5001},
        {"regapp with <", api->ksx_regappW(L"bad<name"), -5001},
        {"regapp", api->ksx_regappW(L"GOOD_APP-1"), 5100},
        {"dictionary key empty", api->ksx_dictionary_renameW(dictionary, L"ACAD_GROUP", L""), -5001},
        {"dictionary key too long", api->ksx_dictionary_renameW(dictionary, L"ACAD_GROUP", longName.c_str()), -5001},
        {"dictionary key", api->ksx_dictionary_renameW(dictionary, L"ACAD_GROUP", L"TQ_GROUPS"), 5100},
        {"dictionary key back", api->ksx_dictionary_renameW(dictionary, L"TQ_GROUPS", L"ACAD_GROUP"), 5100},
        {"set T", api->ksx_putsymW(L"T", nullptr), -5001},
        {"set t", api->ksx_putsymW(L"t", nullptr), -5001},
        {"set nil", api->ksx_putsymW(L"nil", nullptr), -5001},
        {"set a symbol", api->ksx_putsymW(L"tqsymbol", nullptr), 5100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(evaluate(L"(if (= T (not nil)) (setq tqok 1))"), 5100);
    EXPECT_EQ(symbol(L"tqok"), std::vector<std::string>{"5003:1"});
}

TEST_F(OddArguments, CurveQueriesRefuseNumbersThatAreNone)
{
    const double centre[3] = {0, 0, 0};
    const double end[3] = {5, 0, 0};
    const double major[3] = {5, 0, 0};
    struct Curve
    {
        const char* kind;
        std::vector<unsigned long> name;
    };
    const Curve curves[] = {
        {"line", make(api->ksx_buildlistW(5020, L"LINE", 10, centre, 11, end, 0))},
        {"arc", make(api->ksx_buildlistW(5020, L"ARC", 10, centre, 40, 2.0, 50, 0.0, 51, 1.5, 0))},
        {"circle", make(api->ksx_buildlistW(5020, L"CIRCLE", 10, centre, 40, 2.0, 0))},
        {"ellipse",
         make(api->ksx_buildlistW(5020, L"ELLIPSE", 10, centre, 11, major, 40, 0.5, 41, 0.0, 42, 6.283185307179586, 0))},
    };
    const double nones[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const Curve& curve : curves)
    {
        SCOPED_TRACE(curve.kind);
        const unsigned long* name = curve.name.data();
        double out[3] = {0, 0, 0};
        double value = 0;
        // A parameter that is one is answered.
        EXPECT_EQ(api->ksx_curve_getpointatparam(name, 0.5, out), 5100);
        for (double none : nones)
        {
            SCOPED_TRACE(none);
            const double point[3] = {none, 0, 0};
            EXPECT_EQ(api->ksx_curve_getpointatparam(name, none, out), -5001);
            EXPECT_EQ(api->ksx_curve_getdistatparam(name, none, &value), -5001);
            EXPECT_EQ(api->ksx_curve_getfirstderiv(name, none, out), -5001);
            EXPECT_EQ(api->ksx_curve_getsecondderiv(name, none, out), -5001);
            EXPECT_EQ(api->ksx_curve_getpointatdist(name, none, out), -5001);
            EXPECT_EQ(api->ksx_curve_getparamatdist(name, none, &value), -5001);
            EXPECT_EQ(api->ksx_curve_getparamatpoint(name, point, &value), -5001);
            EXPECT_EQ(api->ksx_curve_getclosestpointto(name, point, 0, out), -5001);
        }
    }
}

} // namespace
