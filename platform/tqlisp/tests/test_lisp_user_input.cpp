// The LISP prompts, alert, getfiled, findfile and wcmatch: their arguments reach the
// interface object as its operations take them, and its result codes become values,
// nil or a cancel.

#include "LispEngineTest.h"

#include <TqLISP/CTqLISPKernel.h>
#include <TqLISP/TqLISP.h>

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

namespace
{

using LispInputStrings = std::vector<std::wstring>;

// Answers every prompt with the next scripted code and value, and records the calls.
class LispInputApi : public PrintingApi
{
public:
    LispInputStrings calls;
    int code = 5100;
    double real = 0.0;
    int integer = 0;
    double point[3] = {0, 0, 0};
    std::wstring text;
    std::wstring typed; // what getinput hands back
    int liveTexts = 0;

    wchar_t* ksx_strmallocW(int length) override
    {
        ++liveTexts;
        return new wchar_t[std::size_t(length) + 1]();
    }
    void ksx_strfreeW(wchar_t* freed) override
    {
        if (freed != nullptr)
            --liveTexts;
        delete[] freed;
    }

    static std::wstring pointText(const double* p)
    {
        if (p == nullptr)
            return L"none";
        return std::to_wstring(int(p[0])) + L"," + std::to_wstring(int(p[1])) + L"," + std::to_wstring(int(p[2]));
    }
    void record(const std::wstring& call) { calls.push_back(call); }
    static void copy(const std::wstring& from, wchar_t* into, int count)
    {
        const std::size_t length = std::min(from.size(), std::size_t(count - 1));
        std::wmemcpy(into, from.c_str(), length);
        into[length] = 0;
    }

    int ksx_initgetW(int flags, const wchar_t* keywords) override
    {
        record(L"initget " + std::to_wstring(flags) + L" " + keywords);
        return 5100;
    }
    int ksx_getpointW(const double* base, const wchar_t* prompt, double* out) override
    {
        record(L"getpoint " + pointText(base) + L" " + prompt);
        std::copy(point, point + 3, out);
        return code;
    }
    int ksx_getcornerW(const double* base, const wchar_t* prompt, double* out) override
    {
        record(L"getcorner " + pointText(base) + L" " + prompt);
        std::copy(point, point + 3, out);
        return code;
    }
    int ksx_getdistW(const double* base, const wchar_t* prompt, double* out) override
    {
        record(L"getdist " + pointText(base) + L" " + prompt);
        *out = real;
        return code;
    }
    int ksx_getangleW(const double* base, const wchar_t* prompt, double* out) override
    {
        record(L"getangle " + pointText(base) + L" " + prompt);
        *out = real;
        return code;
    }
    int ksx_getorientW(const double* base, const wchar_t* prompt, double* out) override
    {
        record(L"getorient " + pointText(base) + L" " + prompt);
        *out = real;
        return code;
    }
    int ksx_getintW(const wchar_t* prompt, int* out) override
    {
        record(std::wstring(L"getint ") + prompt);
        *out = integer;
        return code;
    }
    int ksx_getrealW(const wchar_t* prompt, double* out) override
    {
        record(std::wstring(L"getreal ") + prompt);
        *out = real;
        return code;
    }
    int ksx_getstringW(int spaces, const wchar_t* prompt, wchar_t* buffer, int count) override
    {
        record(L"getstring " + std::to_wstring(spaces) + L" " + prompt);
        copy(text, buffer, count);
        return code;
    }
    int ksx_getkwordW(const wchar_t* prompt, wchar_t* buffer, int count) override
    {
        record(std::wstring(L"getkword ") + prompt);
        copy(text, buffer, count);
        return code;
    }
    int ksx_getinputW(wchar_t* buffer, int count) override
    {
        copy(typed, buffer, count);
        return typed.empty() ? -5001 : 5100;
    }
    int ksx_alertW(const wchar_t* shown) override
    {
        record(std::wstring(L"alert ") + shown);
        return 5100;
    }
    int ksx_getfiledW(const wchar_t* title, const wchar_t* defaultName, const wchar_t* extensions,
                      int flags, ksx_resbufW* result) override
    {
        record(std::wstring(L"getfiled ") + title + L"|" + defaultName + L"|" + extensions + L"|" +
               std::to_wstring(flags) + (result->resval.rstring != nullptr ? L" with room" : L""));
        if (code != 5100)
            return code;
        if ((flags & 8) != 0)
            copy(text, result->resval.rstring, 516);
        else
        {
            result->resval.rstring = ksx_strmallocW(int(text.size()));
            copy(text, result->resval.rstring, int(text.size()) + 1);
        }
        result->restype = 5005;
        return 5100;
    }
    int ksx_findfileW(const wchar_t* name, wchar_t* result) override
    {
        record(std::wstring(L"findfile ") + name);
        if (code != 5100)
            return -5001;
        copy(text, result, 260);
        return 5100;
    }
    int ksx_wcmatchW(const wchar_t* string, const wchar_t* pattern) override
    {
        record(std::wstring(L"wcmatch ") + string + L" " + pattern);
        return code;
    }
};

class LispUserInput : public LispEngineTest<LispInputApi>
{
protected:
    void checkAfterEngine() override { EXPECT_EQ(api.liveTexts, 0) << "texts not released"; }

    // The echoed value of the expression, without its line feed.
    std::wstring value(const std::wstring& expression, int expectedStatus = 0)
    {
        OdSmartPtr<OdResBuf> result = OdResBuf::newRb(5003, 1);
        std::wstring shown = evaluate(expression, expectedStatus, result);
        if (!shown.empty() && shown.back() == L'\n')
            shown.pop_back();
        return shown;
    }
};

TEST_F(LispUserInput, PromptArgumentsReachTheInterface)
{
    api.code = 5100;
    struct
    {
        const wchar_t* expression;
        const wchar_t* call;
    } const cases[] = {
        {L"(initget 7 \"Yes No\")", L"initget 7 Yes No"},
        {L"(initget \"Left Right\")", L"initget 0 Left Right"},
        {L"(initget 1)", L"initget 1 "},
        {L"(getpoint)", L"getpoint none "},
        {L"(getpoint \"Where: \")", L"getpoint none Where: "},
        {L"(getpoint '(1 2) \"Next: \")", L"getpoint 1,2,0 Next: "},
        {L"(getcorner '(1 2 3) \"Corner: \")", L"getcorner 1,2,3 Corner: "},
        {L"(getdist '(4 5) \"D: \")", L"getdist 4,5,0 D: "},
        {L"(getangle \"A: \")", L"getangle none A: "},
        {L"(getorient '(0 0) \"O: \")", L"getorient 0,0,0 O: "},
        {L"(getint \"N: \")", L"getint N: "},
        {L"(getreal)", L"getreal "},
        {L"(getstring \"S: \")", L"getstring 0 S: "},
        {L"(getstring T \"S: \")", L"getstring 1 S: "},
        {L"(getstring nil \"S: \")", L"getstring 0 S: "},
        {L"(getkword \"K: \")", L"getkword K: "},
        {L"(alert \"Look\")", L"alert Look"},
        {L"(wcmatch \"WALL-1\" \"WALL*\")", L"wcmatch WALL-1 WALL*"},
        {L"(findfile \"a.lsp\")", L"findfile a.lsp"},
    };
    for (const auto& c : cases)
    {
        api.calls.clear();
        value(c.expression);
        ASSERT_FALSE(api.calls.empty()) << c.expression;
        EXPECT_EQ(api.calls.back(), c.call) << c.expression;
    }
}

// (initget) holds for the next input function only; one without an initget of its
// own clears the keywords and flags first, so that those of the prompt the
// expression was typed at are not offered.
TEST_F(LispUserInput, AnInputFunctionOffersOnlyTheKeywordsOfItsOwnInitget)
{
    api.code = 5100;
    const struct
    {
        const wchar_t* expression;
        LispInputStrings calls;
    } cases[] = {
        {L"(getkword)", {L"initget 0 ", L"getkword "}},
        {L"(getdist)", {L"initget 0 ", L"getdist none "}},
        {L"(progn (initget 1 \"A B\") (getkword))", {L"initget 1 A B", L"getkword "}},
        {L"(progn (initget 1 \"A B\") (getint) (getint))",
         {L"initget 1 A B", L"getint ", L"initget 0 ", L"getint "}},
        // Functions that ask no question leave the initget for the next one that does.
        {L"(progn (initget 6) (wcmatch \"A\" \"A\") (getreal))",
         {L"initget 6 ", L"wcmatch A A", L"getreal "}},
    };
    for (const auto& c : cases)
    {
        api.calls.clear();
        value(c.expression);
        EXPECT_EQ(api.calls, c.calls) << c.expression;
    }
}

TEST_F(LispUserInput, BasePointsOtherThanTwoOrThreeNumbersAreRefused)
{
    api.code = 5100;
    struct
    {
        const wchar_t* expression;
        const wchar_t* error;
    } const cases[] = {
        {L"(getpoint '(1))", L"; error: bad argument type: pointp: (1)"},
        {L"(getpoint '(1 2 3 4))", L"; error: bad argument type: pointp: (1 2 3 4)"},
        {L"(getpoint '(1 \"2\"))", L"; error: bad argument type: pointp: (1 \"2\")"},
        {L"(getpoint '(1 2 . 3))", L"; error: bad argument type: pointp: (1 2 . 3)"},
        {L"(getcorner 5)", L"; error: bad argument type: pointp: 5"},
        {L"(getcorner nil)", L"; error: bad argument type: pointp: nil"},
    };
    for (const auto& c : cases)
    {
        api.calls.clear();
        EXPECT_EQ(value(c.expression, 65516), c.error) << c.expression;
        EXPECT_TRUE(api.calls.empty()) << c.expression;
    }
}

TEST_F(LispUserInput, ResultCodesBecomeValuesNilOrTheKeyword)
{
    api.integer = 7;
    api.real = 2.5;
    api.point[0] = 1;
    api.point[1] = 2;
    api.text = L"typed";
    api.code = 5100;
    EXPECT_EQ(value(L"(getint)"), L"7");
    EXPECT_EQ(value(L"(getreal)"), L"2.5");
    EXPECT_EQ(value(L"(getpoint)"), L"(1.0 2.0 0.0)");
    EXPECT_EQ(value(L"(getstring)"), L"\"typed\"");
    EXPECT_EQ(value(L"(getkword)"), L"\"typed\"");
    EXPECT_EQ(value(L"(findfile \"x\")"), L"\"typed\"");
    EXPECT_EQ(value(L"(wcmatch \"a\" \"a\")"), L"T");

    // Enter and errors give nil.
    for (int code : {5000, -5001})
    {
        api.code = code;
        for (const wchar_t* expression : {L"(getint)", L"(getpoint)", L"(getdist)", L"(getkword)",
                                          L"(findfile \"x\")", L"(wcmatch \"a\" \"b\")"})
            EXPECT_EQ(value(expression), L"nil") << expression << " " << code;
    }

    // A keyword answer gives the text typed.
    api.code = -5005;
    api.typed = L"Left";
    EXPECT_EQ(value(L"(getint)"), L"\"Left\"");
    EXPECT_EQ(value(L"(getpoint)"), L"\"Left\"");
    api.typed.clear();
    EXPECT_EQ(value(L"(getreal)"), L"nil");
}

TEST_F(LispUserInput, CancelStopsTheEvaluation)
{
    api.code = -5002;
    for (const wchar_t* expression : {L"(progn (getint) (alert \"after\"))", L"(progn (getpoint) (alert \"after\"))",
                                      L"(progn (getkword) (alert \"after\"))"})
    {
        api.calls.clear();
        value(expression, -5002);
        // The question and the initget before it: nothing after it.
        EXPECT_EQ(api.calls.size(), 2u) << expression;
        EXPECT_EQ(api.calls.front(), L"initget 0 ") << expression;
    }
}

TEST_F(LispUserInput, GetfiledGivesThePathOrNil)
{
    api.code = 5100;
    api.text = L"/work/plan.dwg";
    EXPECT_EQ(value(L"(getfiled \"Open\" \"plan.dwg\" \"dwg\" 0)"), L"\"/work/plan.dwg\"");
    EXPECT_EQ(api.calls.back(), L"getfiled Open|plan.dwg|dwg|0");
    // Flag 8 writes into storage the engine gives.
    EXPECT_EQ(value(L"(getfiled \"Open\" \"\" \"dwg\" 8)"), L"\"/work/plan.dwg\"");
    EXPECT_EQ(api.calls.back(), L"getfiled Open||dwg|8 with room");
    api.code = -5002;
    EXPECT_EQ(value(L"(getfiled \"Open\" \"\" \"dwg\" 0)"), L"nil");
    // A bad argument is an error, not a call.
    api.calls.clear();
    value(L"(getfiled \"Open\" \"\" \"dwg\" \"0\")", 65516);
    EXPECT_TRUE(api.calls.empty());
}

// The picks and selection of objects, and trans, answering the scripted code; the
// chains they hand over are real nodes, described in the calls recorded.
class LispPickApi : public LispInputApi
{
public:
    int liveNodes = 0;
    bool nested = false; // the nested pick is inside a block reference

    // The picks' questions are what these tests follow: the initget each one makes
    // first is left out of the calls.
    int ksx_initgetW(int, const wchar_t*) override { return 5100; }

    ksx_resbufW* ksx_newrbW(int type) override
    {
        auto* node = new ksx_resbufW{};
        node->restype = static_cast<short>(type);
        ++liveNodes;
        return node;
    }
    int ksx_relrbW(ksx_resbufW* list) override
    {
        while (list != nullptr)
        {
            ksx_resbufW* next = list->rbnext;
            if (list->restype == 0 || list->restype == 5005)
                ksx_strfreeW(list->resval.rstring);
            delete list;
            --liveNodes;
            list = next;
        }
        return 5100;
    }
    // Colours (62) are 16-bit, entity types (0) texts (freed with their nodes).
    int ksx_norm_dxfcode(int code) override { return code == 62 ? 5003 : code == 0 ? 5005 : code; }

    static std::wstring describe(const ksx_resbufW* list)
    {
        std::wstring text;
        for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
        {
            text += L" " + std::to_wstring(node->restype) + L"=";
            if (node->restype == 62 || node->restype == 5003)
                text += std::to_wstring(node->resval.rint);
            else if (node->restype == 0)
                text += node->resval.rstring;
            else
                text += pointText(node->resval.rpoint);
        }
        return text;
    }

    int ksx_entselW(const wchar_t* prompt, unsigned long* name, double* point) override
    {
        record(std::wstring(L"entsel ") + prompt);
        name[0] = 7;
        std::copy(this->point, this->point + 3, point);
        return code;
    }
    int ksx_nentselW(const wchar_t* prompt, unsigned long* name, double* point, double (*)[4],
                     ksx_resbufW** containers) override
    {
        record(std::wstring(L"nentsel ") + prompt);
        name[0] = 7;
        std::copy(this->point, this->point + 3, point);
        *containers = nullptr;
        if (nested && code == 5100)
        {
            *containers = ksx_newrbW(5006);
            (*containers)->resval.rlname[0] = 9;
        }
        return code;
    }
    int ksx_nentselpW(const wchar_t* prompt, unsigned long* name, double* point, int pick,
                      double (*)[4], ksx_resbufW** containers) override
    {
        record(std::wstring(L"nentselp ") + prompt + L" " + (pick != 0 ? pointText(point) : L"none"));
        name[0] = 7;
        *containers = nullptr;
        return code;
    }
    int ksx_ssgetW(const wchar_t* mode, const void* first, const void* second, const ksx_resbufW* filter,
                   unsigned long* name) override
    {
        record(std::wstring(L"ssget ") + mode + L" " + pointText(static_cast<const double*>(first)) + L" " +
               pointText(static_cast<const double*>(second)) + L" filter" + describe(filter));
        name[0] = 9;
        return code;
    }
    int ksx_transW(const double* point, const ksx_resbufW* from, const ksx_resbufW* to, int, double* out) override
    {
        record(L"trans " + pointText(point) + L" from" + describe(from) + L" to" + describe(to));
        std::copy(point, point + 3, out);
        return code;
    }
    int ksx_entmakexW(const ksx_resbufW* list, unsigned long*) override
    {
        record(L"entmake" + describe(list));
        return code;
    }
};

class LispPicks : public LispEngineTest<LispPickApi>
{
protected:
    void checkAfterEngine() override
    {
        EXPECT_EQ(api.liveTexts, 0) << "texts not released";
        EXPECT_EQ(api.liveNodes, 0) << "nodes not released";
    }

    // What the command line shows for the expression, without its line feed.
    std::wstring shown(const std::wstring& expression, int expectedStatus = 0)
    {
        OdSmartPtr<OdResBuf> result = OdResBuf::newRb(5003, 1);
        std::wstring text = evaluate(expression, expectedStatus, result);
        if (!text.empty() && text.back() == L'\n')
            text.pop_back();
        return text;
    }
};

const wchar_t* const kLispPicks[] = {L"(entsel)", L"(nentsel)", L"(nentselp)", L"(ssget)"};

// Escape at a pick ends the evaluation as at any prompt: a loop that asks until
// something is picked ends too (a batch run out of answers cancels every pick).
TEST_F(LispPicks, CancelledPickStopsTheEvaluation)
{
    api.code = -5002;
    for (const wchar_t* pick : kLispPicks)
    {
        api.calls.clear();
        EXPECT_EQ(shown(std::wstring(L"(progn ") + pick + L" (alert \"after\"))", -5002), L"") << pick;
        EXPECT_EQ(api.calls.size(), 1u) << pick;
        api.calls.clear();
        EXPECT_EQ(shown(std::wstring(L"(while (not ") + pick + L") (princ \"missed\"))", -5002), L"") << pick;
        EXPECT_EQ(api.calls.size(), 1u) << pick;
    }
    // The user's handler hears of it.
    shown(L"(defun *error* (m) (princ (strcat \"E:\" m)) (princ))");
    for (const wchar_t* pick : kLispPicks)
        EXPECT_EQ(shown(pick, -5002), L"E:Function cancelled") << pick;
    EXPECT_EQ(shown(L"(vl-catch-all-error-message (vl-catch-all-apply 'entsel nil))"),
              L"\"Function cancelled\"");
}

// Nothing picked, without a cancel, is nil; a pick is the entity and its point.
TEST_F(LispPicks, MissIsNilAndAPickItsEntity)
{
    api.code = -5001;
    for (const wchar_t* pick : kLispPicks)
        EXPECT_EQ(shown(pick), L"nil") << pick;
    api.calls.clear();
    EXPECT_EQ(shown(L"(progn (setq n 0) (while (and (not (entsel)) (< (setq n (1+ n)) 3))) n)"), L"3");
    EXPECT_EQ(api.calls.size(), 3u);

    api.code = 5100;
    api.point[0] = 4;
    api.point[1] = 5;
    EXPECT_EQ(shown(L"(cadr (entsel \"Pick: \"))"), L"(4.0 5.0 0.0)");
    EXPECT_EQ(shown(L"(type (car (nentsel)))"), L"ENAME");
    EXPECT_EQ(shown(L"(type (ssget))"), L"PICKSET");
}

// A nested pick of an entity in no block answers as entsel does; inside a block it
// adds the matrix and the containers; nentselp keeps its four elements.
TEST_F(LispPicks, NestedPickOfAPlainEntityIsItsNameAndPoint)
{
    api.code = 5100;
    api.point[0] = 4;
    api.point[1] = 5;
    EXPECT_EQ(shown(L"(length (nentsel))"), L"2");
    EXPECT_EQ(shown(L"(cadr (nentsel))"), L"(4.0 5.0 0.0)");
    EXPECT_EQ(shown(L"(length (nentselp))"), L"4");
    api.nested = true;
    EXPECT_EQ(shown(L"(length (nentsel))"), L"4");
    EXPECT_EQ(shown(L"(length (cadddr (nentsel)))"), L"1");
    EXPECT_EQ(api.liveNodes, 0);
}

// Points and filters reach the pick and the selection as given; a 16-bit value past
// 16 bits is a bad argument rather than another, wrapped value.
TEST_F(LispPicks, PointsFiltersAndSixteenBitValues)
{
    api.code = 5100;
    const struct
    {
        const wchar_t* expression;
        const wchar_t* call; // nullptr: the error, and no call
        const wchar_t* error;
    } cases[] = {
        {L"(nentselp \"P\" '(1 2))", L"nentselp P 1,2,0", nullptr},
        {L"(nentselp '(1 2 3))", L"nentselp  1,2,3", nullptr},
        {L"(nentselp \"P\")", L"nentselp P none", nullptr},
        {L"(nentselp \"P\" '(1 \"a\"))", L"nentselp P none", nullptr},
        {L"(ssget \"W\" '(1 2) '(3 4 5))", L"ssget W 1,2,0 3,4,5 filter", nullptr},
        {L"(ssget \"W\" '(1 2) '(3 4) '((0 . \"LINE\")))", L"ssget W 1,2,0 3,4,0 filter 0=LINE", nullptr},
        {L"(ssget '(6 7))", L"ssget  6,7,0 none filter", nullptr},
        {L"(ssget \"X\" '((62 . 1)))", L"ssget X none none filter 62=1", nullptr},
        {L"(ssget \"X\" '((62 . -32768)))", L"ssget X none none filter 62=-32768", nullptr},
        {L"(ssget \"X\" '((62 . 32767)))", L"ssget X none none filter 62=32767", nullptr},
        {L"(ssget \"X\" '((62 . 65537)))", nullptr, L"; error: bad argument value: (62 . 65537)"},
        {L"(ssget \"X\" '((62 . 32768)))", nullptr, L"; error: bad argument value: (62 . 32768)"},
        {L"(ssget \"X\" '((0 . \"LINE\") (62 . -32769)))", nullptr,
         L"; error: bad argument value: (62 . -32769)"},
        {L"(trans '(1 2) 1 0)", L"trans 1,2,0 from 5003=1 to 5003=0", nullptr},
        {L"(trans '(1 2) -32768 32767)", L"trans 1,2,0 from 5003=-32768 to 5003=32767", nullptr},
        {L"(trans '(1 2) 65537 0)", nullptr, L"; error: bad argument value: 65537"},
        {L"(trans '(1 2) 0 -65535)", nullptr, L"; error: bad argument value: -65535"},
    };
    for (const auto& c : cases)
    {
        api.calls.clear();
        if (c.call != nullptr)
        {
            shown(c.expression);
            ASSERT_EQ(api.calls.size(), 1u) << c.expression;
            EXPECT_EQ(api.calls[0], c.call) << c.expression;
        }
        else
        {
            EXPECT_EQ(shown(c.expression, 65516), c.error) << c.expression;
            EXPECT_TRUE(api.calls.empty()) << c.expression;
        }
    }
}

// entmake without a list is entmake of an empty one.
TEST_F(LispPicks, EntmakeWithoutAListIsAsWithNil)
{
    for (int code : {5100, -5001})
    {
        api.code = code;
        api.calls.clear();
        EXPECT_EQ(shown(L"(entmake)"), L"nil") << code;
        EXPECT_EQ(shown(L"(entmake nil)"), L"nil") << code;
        EXPECT_EQ(api.calls, (LispInputStrings{L"entmake", L"entmake"})) << code;
    }
}

} // namespace
