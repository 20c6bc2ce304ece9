// The common language LISP programs are written in: numbers, lists and the functions
// over them, strings, symbols and evaluation, errors and the *error* handler, and
// files, each as a typed expression and what the command line shows for it.

#include "LispEngineTest.h"

#include <TqLISP/CTqLISPKernel.h>
#include <TqLISP/TqLISP.h>

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdInitialize.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

#include <cstdarg>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace
{

// Output only, and an answer for commands.
class LanguageApi : public PrintingApi
{
public:
    // What ksx_cmdW reports back to the engine. It starts as 5100, the same answer the other calls
    // here give when they succeed; a test sets it to -5002 to play a command the user cancelled.
    int commandAnswer = 5100;

    int ksx_cmdW(const ksx_resbufW*) override { return commandAnswer; }
    // The one variable the engine's start-up asks for.
    int ksx_getvarW(const wchar_t* name, ksx_resbufW* result) override
    {
        // Other names are refused before result is touched, so a start-up that came to depend on a
        // second variable would get -5001 here.
        if (std::wstring(name) != L"CMDACTIVE")
            return -5001;
        result->restype = 5003;
        result->resval.rint = static_cast<short>(commandActive);
        return 5100;
    }
    // Non-zero plays a command in progress. The start-up test switches it on and off to see
    // s::startup held back until it returns to 0.
    int commandActive = 0;
    // Only files that exist, named in full.
    int ksx_findfileW(const wchar_t* name, wchar_t* result) override
    {
        // A folder fails this test as a missing name does. The name is taken as it stands, with no
        // search path and no extension added.
        if (!std::filesystem::is_regular_file(CTqString(name).ansi_str()))
            return -5001;
        // No buffer size is passed in, so the caller must provide room for a copy of the name it
        // gave.
        std::wcscpy(result, name);
        return 5100;
    }
    // Escape at every point prompt.
    int ksx_getpointW(const double*, const wchar_t*, double*) override { return -5002; }
    // The user breaks off at the given question whether to, counted from 1; never at 0.
    int breakAtQuestion = 0;
    // Counts on for as long as the fixture lives. A test sets it back to 0 before a run so that
    // breakAtQuestion is counted from the start of that run.
    int questions = 0;
    // The count goes up before the comparison, so the first call is question 1 and 0 can never
    // match. The match is exact: with breakAtQuestion at 3 the answers are 0, 0, 1, 0, so the
    // break is reported once and the engine has to act on that one answer.
    int ksx_usrbrk() override { return ++questions == breakAtQuestion ? 1 : 0; }
    ksx_resbufW* ksx_newrbW(int type) override
    {
        // The braces zero the node, so rbnext is null and the node is already a complete list of
        // one.
        auto* node = new ksx_resbufW{};
        node->restype = static_cast<short>(type);
        return node;
    }
    int ksx_relrbW(ksx_resbufW* list) override
    {
        // Releases the whole chain, not just its head. The exchange moves list on to the next node
        // before the current one is deleted, so rbnext is never read from freed memory; a null
        // list simply skips the loop.
        while (list != nullptr)
            delete std::exchange(list, list->rbnext);
        return 5100;
    }
};

// Adds to the engine fixture a scratch folder for each test and short helpers: run and expectShown
// compare what the command line shows, path names a file for use inside an expression, and bytes
// reads back what really reached the disk.
class LispLanguage : public LispEngineTest<LanguageApi>
{
protected:
    void SetUp() override
    {
        LispEngineTest::SetUp();
        // The process id and the test name together keep tests running in parallel processes out
        // of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("tqlisp-language-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown may have left a folder of
        // this very name; old files would upset the tests that expect one to be missing.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The base class goes first, so that the files are still in place while it shuts down.
        LispEngineTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Evaluates text as typed; what the command line shows (the value echoed).
    std::wstring run(const std::wstring& text, int expectedStatus = 0)
    {
        // The value is dropped on return; tests that need to hold on to it call evaluate
        // themselves.
        OdSmartPtr<OdResBuf> result;
        return evaluate(text, expectedStatus, result);
    }

    // One typed line and the exact text expected for it, including anything printed on the way and
    // the newline after the echoed value.
    struct Case
    {
        const wchar_t* expression;
        const wchar_t* shown;
    };
    // Each expression in turn, in one engine: later rows see what earlier ones set.
    void expectShown(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
        {
            // The expected status is derived from the expected text, so a row needs no field for
            // it. The marker is searched for anywhere, not just at the start, because a program
            // may print first: \"a; error: quit / exit abort\" still means 65516. Cancelled input
            // ends with -5002 and therefore has to be checked outside these tables.
            const bool error = std::wstring(c.shown).find(L"; error: ") != std::wstring::npos;
            // A row that fails is reported with its expression and the table goes on, so one
            // broken setq can also fail the later rows that use its variable.
            EXPECT_EQ(run(c.expression, error ? 65516 : 0), c.shown) << c.expression;
        }
    }

    std::wstring path(const char* name) const { return CTqString((folder / name).string()).std_wstr(); }
    // Read in binary, so encodings and line ends are compared exactly as written. A file that
    // cannot be opened gives an empty string.
    std::string bytes(const char* name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
};

TEST_F(LispLanguage, Numbers)
{
    // Integers are 32 bits wide and wrap: (expt 2 31) and (1+ 2147483647) both give -2147483648,
    // and 65536 * 65536 gives 0. Integer arguments keep an integer result, so (expt 2 -1) is 0,
    // while (fix 1e10) stays a real because it does not fit. Right shifts fill with zeros: -1 is
    // 32 one bits, and 28 places to the right leaves four of them, 15. The first argument of boole
    // picks the operation: 6 is exclusive or (6 and 5 give 3), 8 is neither (0 and 0 give -1).
    expectShown({
        {L"(sin 0)", L"0.0\n"},
        {L"(cos 0)", L"1.0\n"},
        {L"(sin (/ pi 2))", L"1.0\n"},
        {L"pi", L"3.14159\n"},
        {L"(atan 1)", L"0.785398\n"},
        {L"(atan 1 0)", L"1.5708\n"},
        {L"(atan -1 -1)", L"-2.35619\n"},
        {L"(sqrt 16)", L"4.0\n"},
        {L"(sqrt 2)", L"1.41421\n"},
        {L"(sqrt -1)", L"; error: function undefined for argument: -1\n"},
        {L"(expt 2 10)", L"1024\n"},
        {L"(expt 2 31)", L"-2147483648\n"},
        {L"(expt 2 -1)", L"0\n"},
        {L"(expt 2.0 3)", L"8.0\n"},
        {L"(expt 4 0.5)", L"2.0\n"},
        {L"(exp 1)", L"2.71828\n"},
        {L"(log 1)", L"0.0\n"},
        {L"(log 0)", L"; error: function undefined for argument: 0\n"},
        {L"(fix 3.7)", L"3\n"},
        {L"(fix -3.7)", L"-3\n"},
        {L"(fix 7)", L"7\n"},
        {L"(fix 1e10)", L"1.0e+10\n"},
        {L"(float 3)", L"3.0\n"},
        {L"(gcd 12 18)", L"6\n"},
        {L"(gcd 0 5)", L"; error: bad argument value: 0\n"},
        {L"(logand 7 12)", L"4\n"},
        {L"(logand)", L"0\n"},
        {L"(logior 1 2 4)", L"7\n"},
        {L"(lsh 2 1)", L"4\n"},
        {L"(lsh 40 -2)", L"10\n"},
        {L"(lsh 1 31)", L"-2147483648\n"},
        {L"(lsh -1 -28)", L"15\n"},
        {L"(~ 5)", L"-6\n"},
        {L"(boole 1 12 5)", L"4\n"},
        {L"(boole 6 6 5)", L"3\n"},
        {L"(boole 7 4 1 2)", L"7\n"},
        {L"(boole 8 0 0)", L"-1\n"},
        {L"(* 65536 65536)", L"0\n"},
        {L"(1+ 2147483647)", L"-2147483648\n"},
        {L"(1- 2.5)", L"1.5\n"},
        {L"(1+ \"a\")", L"; error: bad argument type: numberp: \"a\"\n"},
        {L"(logand 1.5)", L"; error: bad argument type: fixnump: 1.5\n"},
        {L"(sin)", L"; error: too few arguments\n"},
    });
}

TEST_F(LispLanguage, ListsAndFunctionsOverThem)
{
    // The second row sets e, which later rows read; (assoc 8 e) near the end still finds \"0\",
    // which shows that subst built a new list and left e alone. Functions taking several lists
    // stop at the shortest, so (1 2 3) and (10 20) add up to (11 22). vl-sort-i returns positions:
    // in (30 10 20) the smallest is at 1, then 2, then 0. In the foreach row, 122 is the printed 1
    // and 2 followed by the echoed value 2.
    expectShown({
        {L"(subst 'x 'b '(a b c b))", L"(A X C X)\n"},
        {L"(setq e '((0 . \"LINE\") (8 . \"0\") (10 1.0 2.0 0.0)))", L"((0 . \"LINE\") (8 . \"0\") (10 1.0 2.0 0.0))\n"},
        {L"(subst '(8 . \"WALLS\") (assoc 8 e) e)", L"((0 . \"LINE\") (8 . \"WALLS\") (10 1.0 2.0 0.0))\n"},
        {L"(subst 1 2 nil)", L"nil\n"},
        {L"(mapcar '1+ '(1 2 3))", L"(2 3 4)\n"},
        {L"(mapcar '+ '(1 2 3) '(10 20))", L"(11 22)\n"},
        {L"(mapcar (function (lambda (x) (* x x))) '(1 2 3))", L"(1 4 9)\n"},
        {L"(mapcar '(lambda (a b) (list a b)) '(1 2) '(x y))", L"((1 X) (2 Y))\n"},
        {L"(mapcar (lambda (x) (cdr x)) e)", L"(\"LINE\" \"0\" (1.0 2.0 0.0))\n"},
        {L"(mapcar 'car nil)", L"nil\n"},
        {L"(mapcar 'nosuch '(1))", L"; error: no function definition: NOSUCH\n"},
        {L"(mapcar 'car 5)", L"; error: bad argument type: listp: 5\n"},
        {L"(apply '+ '(1 2 3))", L"6\n"},
        {L"(apply 'strcat '(\"a\" \"b\"))", L"\"ab\"\n"},
        {L"(apply (lambda (x) (* 2 x)) '(4))", L"8\n"},
        {L"(apply 'max nil)", L"0\n"},
        {L"(cddr '(1 2 3))", L"(3)\n"},
        {L"(caar '((1 2) 3))", L"1\n"},
        {L"(cdar '((1 2) 3))", L"(2)\n"},
        {L"(cadar '((1 2) 3))", L"2\n"},
        {L"(cadddr '(1 2 3 4))", L"4\n"},
        {L"(cddddr '(1 2 3 4 5))", L"(5)\n"},
        {L"(caddr '(1))", L"nil\n"},
        {L"(cdadr '(1 (2 3)))", L"(3)\n"},
        {L"(caddr 5)", L"; error: bad argument type: consp: 5\n"},
        {L"(vl-remove 2 '(1 2 3 2))", L"(1 3)\n"},
        {L"(vl-remove \"a\" '(\"a\" \"b\"))", L"(\"b\")\n"},
        {L"(vl-remove-if 'minusp '(1 -2 3))", L"(1 3)\n"},
        {L"(vl-remove-if-not 'numberp '(1 \"a\" 2))", L"(1 2)\n"},
        {L"(vl-member-if '(lambda (x) (> x 2)) '(1 3 5))", L"(3 5)\n"},
        {L"(vl-member-if-not 'zerop '(0 0 7 0))", L"(7 0)\n"},
        {L"(vl-position 'c '(a b c))", L"2\n"},
        {L"(vl-position 'z '(a b c))", L"nil\n"},
        {L"(vl-sort '(3 1 2) '<)", L"(1 2 3)\n"},
        {L"(vl-sort '(\"b\" \"A\" \"a\") '<)", L"(\"A\" \"a\" \"b\")\n"},
        {L"(vl-sort '((2 . b) (1 . a)) (function (lambda (p q) (< (car p) (car q)))))", L"((1 . A) (2 . B))\n"},
        {L"(vl-sort-i '(30 10 20) '<)", L"(1 2 0)\n"},
        {L"(vl-sort-i '(30 10 20) '>)", L"(0 2 1)\n"},
        {L"(vl-sort '(1 \"a\") '<)", L"; error: bad argument type: numberp: \"a\"\n"},
        {L"(acad_strlsort '(\"pear\" \"apple\"))", L"(\"apple\" \"pear\")\n"},
        {L"(vl-list* 1 2 3)", L"(1 2 . 3)\n"},
        {L"(vl-list* 1 '(2 3))", L"(1 2 3)\n"},
        {L"(vl-list* 1)", L"1\n"},
        {L"(vl-consp '(1))", L"T\n"},
        {L"(vl-consp nil)", L"nil\n"},
        {L"(vl-every '= '(1 2) '(1 2 3))", L"T\n"},
        {L"(vl-every 'numberp '(1 a))", L"nil\n"},
        {L"(vl-some '(lambda (x) (if (> x 1) (* x 10))) '(1 2 3))", L"20\n"},
        {L"(vl-some 'minusp '(1 2))", L"nil\n"},
        {L"(vl-list-length '(1 2 3))", L"3\n"},
        {L"(vl-list-length '(1 2 . 3))", L"nil\n"},
        {L"(append '(1) '(2) '((3)))", L"(1 2 (3))\n"},
        {L"(cons '(1) 2)", L"((1) . 2)\n"},
        {L"(cdr '(1 . 2))", L"2\n"},
        {L"(member '(1) '(a (1) b))", L"((1) B)\n"},
        {L"(assoc 8 e)", L"(8 . \"0\")\n"},
        {L"(equal '(1.0 2.0) '(1.0001 2.0) 0.001)", L"T\n"},
        {L"(equal '(1.0 2.0) '(1.01 2.0) 0.001)", L"nil\n"},
        {L"(eq e e)", L"T\n"},
        {L"(foreach x '(1 2) (princ x))", L"122\n"},
    });
}

TEST_F(LispLanguage, Strings)
{
    // The vl-string functions count from 0 and report positions from the start of the text even
    // when told to begin later: searching \"hello\" for \"l\" from 3 gives 3, not 0. substr counts
    // from 1. vl-string-subst replaces one match only, the first at or after the start position.
    // read takes the first expression and ignores the rest. Backslashes are doubled because both
    // C++ and LISP take one layer of them away.
    expectShown({
        {L"(vl-string-search \"lo\" \"hello\")", L"3\n"},
        {L"(vl-string-search \"x\" \"hello\")", L"nil\n"},
        {L"(vl-string-search \"l\" \"hello\" 3)", L"3\n"},
        {L"(vl-string-search \"l\" \"hello\" 9)", L"nil\n"},
        {L"(vl-string-subst \"L\" \"l\" \"hello\")", L"\"heLlo\"\n"},
        {L"(vl-string-subst \"L\" \"l\" \"hello\" 3)", L"\"helLo\"\n"},
        {L"(vl-string-subst \"x\" \"q\" \"abc\")", L"\"abc\"\n"},
        {L"(vl-string-trim \" \\t\" \"  ab \\t\")", L"\"ab\"\n"},
        {L"(vl-string-left-trim \" \" \"  ab \")", L"\"ab \"\n"},
        {L"(vl-string-right-trim \" \" \"  ab \")", L"\"  ab\"\n"},
        {L"(vl-string-trim \"ab\" \"abba\")", L"\"\"\n"},
        {L"(vl-string-translate \"abc\" \"xyz\" \"aabbcd\")", L"\"xxyyzd\"\n"},
        {L"(vl-string->list \"AB\")", L"(65 66)\n"},
        {L"(vl-list->string '(72 105))", L"\"Hi\"\n"},
        {L"(vl-list->string nil)", L"\"\"\n"},
        {L"(vl-list->string '(0))", L"; error: bad argument value: 0\n"},
        {L"(vl-prin1-to-string \"a\")", L"\"\\\"a\\\"\"\n"},
        {L"(vl-princ-to-string '(1 \"a\" 2.5))", L"\"(1 a 2.5)\"\n"},
        {L"(vl-string-position 97 \"banana\")", L"1\n"},
        {L"(vl-string-position 97 \"banana\" nil T)", L"5\n"},
        {L"(vl-string-position 122 \"banana\")", L"nil\n"},
        {L"(vl-string-elt \"abc\" 1)", L"98\n"},
        {L"(vl-string-elt \"abc\" 3)", L"; error: bad argument value: 3\n"},
        {L"(vl-string-mismatch \"VL-FUN\" \"VL-VAR\")", L"3\n"},
        {L"(vl-string-mismatch \"vl-fun\" \"avl-var\" 0 1)", L"3\n"},
        {L"(vl-string-mismatch \"VL-FUN\" \"vl-fun\" 0 0 T)", L"6\n"},
        {L"(read \"(1 2 . 3)\")", L"(1 2 . 3)\n"},
        {L"(read \"abc def\")", L"ABC\n"},
        {L"(read \"\")", L"nil\n"},
        {L"(read \"\\\"s\\\"\")", L"\"s\"\n"},
        {L"(read \"2.5\")", L"2.5\n"},
        {L"(read \"(1\")", L"; error: malformed list on input\n"},
        {L"(eval (read \"(+ 1 2)\"))", L"3\n"},
        {L"(strcat \"a\" 1)", L"; error: bad argument type: stringp: 1\n"},
        {L"(vl-string-search 1 \"a\")", L"; error: bad argument type: stringp: 1\n"},
        {L"(strcase (substr \"hello\" 1 1))", L"\"H\"\n"},
        {L"(+ 1 ;| an inline\n comment |; 2)", L"3\n"},
    });
}

TEST_F(LispLanguage, LongTextsReadFromALineKeepTheirValue)
{
    // Texts of 70000 characters: as written (the line's own buffer serves them), with
    // escapes, beside a longer one on the line, and one that never ends.
    const std::wstring text(70000, L'x');
    // One line to type and what it must leave behind. An empty value means that the line sets no
    // s, so the checks on s are skipped.
    struct Row
    {
        const char* what;
        std::wstring line;
        std::wstring value;  // what s holds after the line
        std::size_t uLength; // and the length of u
        bool error;
    };
    // The lengths add up as follows: the escapes \\n and \\\" become one character each, so that
    // row's value has 70003 characters, and \"two alike\" gives u one character more than s, which
    // would show if the two texts were mixed up.
    const Row rows[] = {
        {"as written", L"(setq s \"" + text + L"\")", text, 0, false},
        {"with escapes", L"(setq s \"" + text + L"\\n\\\"a\")", text + L"\n\"a", 0, false},
        {"beside a longer one", L"(setq s \"" + text + L"\" u \"" + text + text + L"\")", text,
         140000, false},
        {"two alike", L"(setq s \"" + text + L"\" u \"" + text + L"y\")", text, 70001, false},
        {"after a prompt's !", L"!\"" + text + L"\"", L"", 0, false},
        {"never ended", L"(setq s \"" + text, L"", 0, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Clears what the previous row left, so a line that fails to set s cannot pass on an old
        // value. u becomes an empty string, not nil, because the strcat below needs a string even
        // in rows that never set it.
        run(L"(setq s nil u \"\")");
        {
            // The line goes before its value is used.
            OdSmartPtr<OdResBuf> result;
            // evaluate is called directly so that result lives exactly as long as this block; the
            // checks after it then read s once the line's value has been let go.
            const std::wstring shown = evaluate(row.line, row.error ? 65516 : 0, result);
            if (row.error)
            {
                EXPECT_EQ(shown, L"; error: malformed string on input\n");
            }
            if (row.line[0] == L'!')
            {
                EXPECT_EQ(shown, L"\"" + text + L"\"\n");
            }
        }
        // Holds for the prompt row, whose value was checked above, and for the unfinished text,
        // which must not set anything.
        if (row.value.empty())
            continue;
        EXPECT_EQ(run(L"(strlen s)"), std::to_wstring(row.value.size()) + L"\n");
        // substr counts from 1 and std::wstring from 0, hence 69998 against 69997. These are the
        // last three characters of the long run, just before any escapes.
        EXPECT_EQ(run(L"(substr s 69998 3)"), L"\"" + row.value.substr(69997, 3) + L"\"\n");
        // Cuts the text in two at 35000 and joins it again; the comparison covers the full length,
        // where the check above sees three characters.
        EXPECT_EQ(run(L"(= s (strcat (substr s 1 35000) (substr s 35001)))"), L"T\n");
        // Joins both texts, so u is checked by its length: 70000 + 140000 gives 210000 in the
        // third row.
        EXPECT_EQ(run(L"(strlen (strcat s u))"), std::to_wstring(row.value.size() + row.uLength) + L"\n");
    }
}

TEST_F(LispLanguage, SymbolsAndEvaluation)
{
    // A line may hold several expressions, and only the value of the last is echoed. The rows
    // build on each other: q is set to 5 early on, and the repeat row takes it to 8. (and nil (car
    // 1)) and (or 1 (car 1)) prove that evaluation stops early, since (car 1) would be an error. A
    // defun-q function remains a list that can be edited: once (+ 100 x) is appended, (dq 1)
    // returns that last form's value, 101. The second argument of load is the answer on failure,
    // and is called if it is a function.
    expectShown({
        {L"(eval '(+ 1 2))", L"3\n"},
        {L"(eval 5)", L"5\n"},
        {L"(progn (set 'q 5) q)", L"5\n"},
        {L"(set (read \"r\") 6)", L"6\n"},
        {L"r", L"6\n"},
        {L"(set \"q\" 1)", L"; error: bad argument type: symbolp: \"q\"\n"},
        {L"(boundp 'q)", L"T\n"},
        {L"(boundp 'nosuch)", L"nil\n"},
        {L"(type 1)", L"INT\n"},
        {L"(type 1.0)", L"REAL\n"},
        {L"(type \"s\")", L"STR\n"},
        {L"(type 'a)", L"SYM\n"},
        {L"(type '(1))", L"LIST\n"},
        {L"(type car)", L"SUBR\n"},
        {L"(type (lambda () 1))", L"USUBR\n"},
        {L"(type nil)", L"nil\n"},
        {L"(atoms-family 1 '(\"CAR\" \"NOSUCHNAME\"))", L"(\"CAR\" nil)\n"},
        {L"(atoms-family 0 '(\"q\"))", L"(Q)\n"},
        {L"(if (member 'Q (atoms-family 0)) 'bound)", L"BOUND\n"},
        {L"(defun-q dq (x / y) (setq y 2) (* x y))", L"DQ\n"},
        {L"(dq 4)", L"8\n"},
        {L"dq", L"((X / Y) (SETQ Y 2) (* X Y))\n"},
        {L"(defun-q-list-ref 'dq)", L"((X / Y) (SETQ Y 2) (* X Y))\n"},
        {L"(defun-q-list-set 'dq (append (defun-q-list-ref 'dq) '((+ 100 x))))", L"DQ\n"},
        {L"(dq 1)", L"101\n"},
        {L"(defun-q-list-ref 'car)", L"nil\n"},
        {L"(vl-symbol-name 'abc)", L"\"ABC\"\n"},
        {L"(vl-symbol-value 'q)", L"5\n"},
        {L"(vl-symbolp 'a)", L"T\n"},
        {L"(vl-symbolp 1)", L"nil\n"},
        {L"(vl-load-com)", L"nil\n"},
        {L"(load \"no-such-program\" \"missing\")", L"\"missing\"\n"},
        {L"(load \"no-such-program\" (lambda () 'called))", L"CALLED\n"},
        {L"(load \"no-such-program\")", L"; error: LOAD failed: \"no-such-program\"\n"},
        {L"pause", L"\"\\\\\"\n"},
        {L"((lambda (a / b) (setq b a) (list a b)) 3)", L"(3 3)\n"},
        {L"b", L"nil\n"},
        {L"(setq f '(lambda (x) (+ x 1)))", L"(LAMBDA (X) (+ X 1))\n"},
        {L"(f 1)", L"2\n"},
        {L"(apply f '(5))", L"6\n"},
        {L"(defun add (a b) (+ a b)) (add 1 2)", L"3\n"},
        // A name given twice keeps its first place: an argument also listed as a local
        // keeps the value passed, and the name is unbound again afterwards.
        {L"(defun t1 (s / s) s) (t1 \"x\")", L"\"x\"\n"},
        {L"(defun t2 (a / b b) (setq b a) b) (t2 4)", L"4\n"},
        {L"(defun t3 (a a) a) (t3 1 2)", L"1\n"},
        {L"(setq s 'outer) (t1 \"y\") s", L"OUTER\n"},
        {L"(cond ((= 1 2) 'a) (T 'b))", L"B\n"},
        {L"(while nil 1)", L"nil\n"},
        {L"(repeat 3 (setq q (1+ q)))", L"8\n"},
        {L"(and 1 2)", L"T\n"},
        {L"(and nil (car 1))", L"nil\n"},
        {L"(or 1 (car 1))", L"T\n"},
        {L"(apply 'and '(1 2))", L"T\n"},
        {L"(apply 'and '(1 nil))", L"nil\n"},
        {L"(apply 'or (mapcar 'minusp '(1 -2)))", L"T\n"},
        {L"(or nil nil)", L"nil\n"},
        {L"(not 1)", L"nil\n"},
        {L"(null nil)", L"T\n"},
        {L"(quote a b)", L"; error: too many arguments\n"},
        {L"(if 1 2 3 4)", L"; error: too many arguments\n"},
        {L"(setq a 1 b)", L"; error: too few arguments\n"},
        {L"('(1 2) 3)", L"; error: bad function: (1 2)\n"},
    });
}

TEST_F(LispLanguage, DeepRecursionIsALispError)
{
    // The limit must leave room for ordinary recursion; 1000 levels still have to work.
    EXPECT_EQ(run(L"(defun down (n) (if (> n 0) (down (1- n)) 'bottom)) (down 1000)"), L"BOTTOM\n");
    // The call sits inside 1+, so each level has to wait for the next and the depth grows until
    // the limit stops it.
    EXPECT_EQ(run(L"(defun loop (n) (1+ (loop n))) (loop 1)", 65516), L"; error: internal stack limit reached\n");
    // The same overflow is caught from within LISP, in an engine that has already hit the limit
    // once.
    EXPECT_EQ(run(L"(vl-catch-all-error-message (vl-catch-all-apply 'loop '(1)))"),
              L"\"internal stack limit reached\"\n");
    // Here the recursion starts from a function that mapcar calls, which must end in the same
    // error.
    EXPECT_EQ(run(L"(mapcar '(lambda (x) (loop x)) '(1))", 65516), L"; error: internal stack limit reached\n");
    // Whatever measures the depth has to be back at its start after the errors above, or even ten
    // levels would fail.
    EXPECT_EQ(run(L"(down 10)"), L"BOTTOM\n");
}

TEST_F(LispLanguage, ErrorsCatchingAndExit)
{
    // The first row keeps the caught error in r for the next three. Only the called function is
    // guarded: in (vl-catch-all-apply '+ 5) the argument list itself is wrong, so the error
    // belongs to the catching call and gets out. In the last row \"b\" is missing because quit
    // ends the whole line.
    expectShown({
        {L"(setq r (vl-catch-all-apply '/ '(1 0)))", L"#<%catch-all-apply-error%>\n"},
        {L"(vl-catch-all-error-p r)", L"T\n"},
        {L"(vl-catch-all-error-message r)", L"\"divide by zero\"\n"},
        {L"(type r)", L"VL-CATCH-ALL-APPLY-ERROR\n"},
        {L"(vl-catch-all-apply '+ '(1 2))", L"3\n"},
        {L"(vl-catch-all-error-p 3)", L"nil\n"},
        {L"(vl-catch-all-error-message (vl-catch-all-apply 'exit nil))", L"\"quit / exit abort\"\n"},
        {L"(vl-catch-all-error-message (vl-catch-all-apply '(lambda () (car 1)) nil))",
         L"\"bad argument type: consp: 1\"\n"},
        {L"(vl-catch-all-error-message 3)", L"; error: bad argument type: vl-catch-all-apply-error-p: 3\n"},
        // A function that is not defined is a caught error too, and the rest goes on.
        {L"(vl-catch-all-error-message (vl-catch-all-apply 'nosuch (list \"x\")))",
         L"\"no function definition: NOSUCH\"\n"},
        {L"(progn (vl-catch-all-apply 'nosuch nil) 'after)", L"AFTER\n"},
        {L"(vl-catch-all-error-message (vl-catch-all-apply 1 nil))", L"\"bad function: 1\"\n"},
        {L"(vl-catch-all-apply '+ 5)", L"; error: bad argument type: listp: 5\n"},
        {L"(exit)", L"; error: quit / exit abort\n"},
        {L"(progn (princ \"a\") (quit) (princ \"b\"))", L"a; error: quit / exit abort\n"},
    });

    // The handler sees every error but those caught, and exit.
    run(L"(defun *error* (m) (princ (strcat \"E:\" m)) (princ))");
    // No \"E:\" appears, so the caught error went past the handler, and the line continued to its
    // second expression.
    EXPECT_EQ(run(L"(vl-catch-all-apply '/ '(1 0)) 'on"), L"ON\n");
    // The handler changes what is shown, not the outcome: the status is still 65516. Its closing
    // (princ) leaves nothing to echo, hence no newline.
    EXPECT_EQ(run(L"(exit)", 65516), L"E:quit / exit abort");
    // Only the error for 2 is reported; the one for 1 was caught earlier in the same command.
    EXPECT_EQ(run(L"(defun c:go (/ x) (setq x (vl-catch-all-apply 'car '(1))) (car 2)) (c:go)", 65516),
              L"E:bad argument type: consp: 2");

    // A cancelled command reaches the handler too; without one it stays quiet.
    api.commandAnswer = -5002;
    // A cancel has its own status, -5002 instead of 65516, but reaches the handler as an ordinary
    // message.
    EXPECT_EQ(run(L"(command 1)", -5002), L"E:Function cancelled");
    EXPECT_EQ(run(L"(vl-catch-all-error-message (vl-catch-all-apply 'command '(1)))"),
              L"\"Function cancelled\"\n");
    // So does Escape at a prompt, inside a command that restores what it changed.
    run(L"(defun c:pick (/ *error* old) (setq old v v 2)"
        L" (defun *error* (m) (setq v old) (princ (strcat \"pick: \" m)) (princ))"
        L" (getpoint \"Point: \") (setq v 3))");
    // *error* is a local of c:pick, so the handler must run before the locals are unbound: it
    // needs both its own definition and old. Here old is 1, v becomes 2, Escape at getpoint runs
    // the handler, and v goes back to 1; (setq v 3) is never reached.
    EXPECT_EQ(run(L"(setq v 1) (c:pick)", -5002), L"pick: Function cancelled");
    EXPECT_EQ(run(L"v"), L"1\n");
    run(L"(setq *error* nil)");
    // With no handler a cancel shows nothing at all, whereas other errors print their message.
    EXPECT_EQ(run(L"(command 1)", -5002), L"");
}

// A user break (Escape, the window closed) stops a runaway evaluation as an error
// does, through the user's *error* handler, and the engine goes on.
TEST_F(LispLanguage, AUserBreakStopsARunawayEvaluation)
{
    // Each line keeps the engine busy by another route: a loop with a body, one without, a huge
    // repeat count, calls to a user function, and a loop inside a function called by mapcar. If
    // one of these routes never asked about a break, the test would hang there.
    const wchar_t* const runaways[] = {
        L"(setq i 0) (while t (setq i (1+ i)))",
        L"(while t)",
        L"(repeat 2000000000)",
        L"(defun spin () (setq i (1+ i))) (setq i 0) (while t (spin))",
        L"(mapcar '(lambda (x) (while t)) '(1 2))",
    };
    for (const wchar_t* runaway : runaways)
    {
        // The count carries over from the previous line, so without this the third question would
        // already be past and the loop would never be broken.
        api.questions = 0;
        api.breakAtQuestion = 3;
        // A break ends as a plain error with status 65516 and is shown, unlike a cancelled prompt,
        // which gives the same message with -5002.
        EXPECT_EQ(run(runaway, 65516), L"; error: Function cancelled\n") << runaway;
    }
    api.questions = 0;
    api.breakAtQuestion = 2;
    run(L"(defun *error* (m) (princ (strcat \"E:\" m)) (princ))");
    EXPECT_EQ(run(L"(while t)", 65516), L"E:Function cancelled");
    api.breakAtQuestion = 0;
    // With the break switched off, a long loop runs to its end, so the earlier breaks have left
    // nothing pending.
    EXPECT_EQ(run(L"(setq i 0) (while (< i 100000) (setq i (1+ i)))"), L"100000\n");
}

TEST_F(LispLanguage, FilesWrittenReadAndAppended)
{
    const std::wstring out = path("out.txt");
    run(L"(setq f (open \"" + out + L"\" \"w\"))");
    EXPECT_EQ(run(L"(type f)"), L"FILE\n");
    EXPECT_EQ(run(L"(write-line \"first\" f)"), L"\"first\"\n");
    run(L"(princ \"a\" f) (prin1 \"b\" f) (print 3 f) (write-char 90 f) (write-char 10 f)");
    EXPECT_EQ(run(L"(close f)"), L"nil\n");
    // print puts a newline before its value and a space after it, which explains the line break
    // before 3 and the gap before Z (code 90). The file is read after close, when its contents
    // must be on disk.
    EXPECT_EQ(bytes("out.txt"), "first\na\"b\"\n3 Z\n");

    // A closed file keeps its name when shown but no longer counts as a stream, either for writing
    // or for closing again.
    EXPECT_EQ(run(L"(write-line \"x\" f)", 65516), L"; error: bad argument type: output-streamp: #<file \"" +
                                                     out + L"\">\n");
    EXPECT_EQ(run(L"(close f)", 65516), L"; error: bad argument type: streamp: #<file \"" + out + L"\">\n");

    run(L"(setq f (open \"" + out + L"\" \"a\")) (write-line \"grün\" f) (close f)");
    // Mode \"a\" keeps the earlier lines, and with no encoding named the ü is written as UTF-8,
    // the two bytes C3 BC.
    EXPECT_EQ(bytes("out.txt"), "first\na\"b\"\n3 Z\ngr\xC3\xBCn\n");

    run(L"(setq f (open \"" + out + L"\" \"r\"))");
    // Both functions share one position in the file: read-char takes the a (97), so the next
    // read-line returns only what follows it. At the end both give nil, not an error.
    expectShown({
        {L"(read-line f)", L"\"first\"\n"},
        {L"(read-char f)", L"97\n"},
        {L"(read-line f)", L"\"\\\"b\\\"\"\n"},
        {L"(read-line f)", L"\"3 Z\"\n"},
        {L"(read-line f)", L"\"grün\"\n"},
        {L"(read-line f)", L"nil\n"},
        {L"(read-char f)", L"nil\n"},
    });
    EXPECT_EQ(run(L"(write-line \"no\" f)", 65516),
              L"; error: bad argument type: output-streamp: #<file \"" + out + L"\">\n");
    EXPECT_EQ(run(L"(close f)"), L"nil\n");

    // Lines ending in CR LF read without the CR; a missing file or folder gives nil.
    std::ofstream(folder / "dos.txt", std::ios::binary) << "one\r\ntwo";
    // list evaluates its arguments from left to right, so the reads happen in the order shown:
    // \"one\", then 116 for the t, then \"wo\", which counts as a line although no newline ends
    // it.
    EXPECT_EQ(run(L"(setq f (open \"" + path("dos.txt") + L"\" \"r\")) (list (read-line f) (read-char f) (read-line f) (read-line f))"),
              L"(\"one\" 116 \"wo\" nil)\n");
    EXPECT_EQ(run(L"(open \"" + path("missing.txt") + L"\" \"r\")"), L"nil\n");
    EXPECT_EQ(run(L"(open \"" + path("no/such/folder.txt") + L"\" \"w\")"), L"nil\n");
    EXPECT_EQ(run(L"(open \"" + CTqString(folder.string()).std_wstr() + L"\" \"r\")"), L"nil\n");
    // A file that cannot be opened gives nil, but a mode or encoding that does not exist is a
    // mistake in the program and raises an error.
    EXPECT_EQ(run(L"(open \"" + out + L"\" \"x\")", 65516), L"; error: bad argument value: \"x\"\n");
    EXPECT_EQ(run(L"(open \"" + out + L"\" \"r\" \"klingon\")", 65516),
              L"; error: bad argument value: \"klingon\"\n");
    EXPECT_EQ(run(L"(read-line \"x\")", 65516), L"; error: bad argument type: input-streamp: \"x\"\n");
    EXPECT_EQ(run(L"(princ 1 2)", 65516), L"; error: bad argument type: output-streamp: 2\n");

    EXPECT_EQ(run(L"(vl-mkdir \"" + path("made") + L"\")"), L"T\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "made"));
    // An existing folder gives nil, and as the next check shows, missing parent folders are not
    // created.
    EXPECT_EQ(run(L"(vl-mkdir \"" + path("made") + L"\")"), L"nil\n");
    EXPECT_EQ(run(L"(vl-mkdir \"" + path("no/such/made") + L"\")"), L"nil\n");
}

// Only regular files open: a device or a pipe could be read for ever or never answer.
// Files are read in blocks as read-line and read-char ask: characters, surrogate pairs
// and line ends that a block boundary cuts come out whole.
TEST_F(LispLanguage, OnlyRegularFilesOpenAndAreReadAsAsked)
{
    const std::string pipe = (folder / "pipe").string();
    // Stops the test if the pipe cannot be made, since a missing file would also give nil for
    // reading and prove nothing. With nobody at its other end, a plain blocking open of a pipe
    // would wait for ever.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::wstring& name : {std::wstring(L"/dev/zero"), std::wstring(L"/dev/null"),
                                     CTqString(pipe).std_wstr()})
        for (const wchar_t* mode : {L"r", L"w", L"a"})
            EXPECT_EQ(run(L"(open \"" + name + L"\" \"" + mode + L"\")"), L"nil\n") << name << mode;

    const std::size_t block = 65536;
    // The first line has 65535 letters, so the two bytes of é fall at offsets 65535 and 65536,
    // either side of the boundary. The second starts at 65538 with 65533 letters, which puts CR at
    // 131071 and LF at 131072, either side of the next one. The stream is a temporary, so the file
    // is closed before LISP opens it.
    std::ofstream(folder / "long.txt", std::ios::binary)
        << std::string(block - 1, 'a') << "\xC3\xA9\n" << std::string(block - 3, 'b') << "\r\nend";
    // The first line counts 65535 letters and one é, 65536 characters. Had the CR been left in,
    // the second would be 65534 long. The run after this one reads the same line end as a single
    // character 10, followed by 101, the e of \"end\".
    EXPECT_EQ(run(L"(setq f (open \"" + path("long.txt") + L"\" \"r\")) (setq one (read-line f))"
                  L"(list (strlen one) (substr one 65536) (strlen (read-line f)) (read-line f)"
                  L"(read-line f) (close f))"),
              L"(65536 \"é\" 65533 \"end\" nil nil)\n");
    // Read character by character up to the line end that the block boundary cuts.
    EXPECT_EQ(run(L"(setq f (open \"" + path("long.txt") + L"\" \"r\")) (read-line f)"
                  L"(repeat 65533 (read-char f)) (list (read-char f) (read-char f) (close f))"),
              L"(10 101 nil)\n");

    std::string wide = "\xFF\xFE";
    // The length is passed along with the literal because each A is followed by a zero byte, at
    // which a plain C string would end.
    for (std::size_t i = 0; i < (block - 2) / 2; ++i)
        wide += std::string("A\0", 2);
    wide += std::string("\x3D\xD8\x00\xDE\n\0", 6); // U+1F600 across the boundary
    std::ofstream(folder / "wide.txt", std::ios::binary) << wide;
    // The pair counts as one character, so 32767 letters and the pair make 32768, and the last
    // character has the code 128512, which is hexadecimal 1F600.
    EXPECT_EQ(run(L"(setq f (open \"" + path("wide.txt") + L"\" \"r\")) (setq one (read-line f))"
                  L"(list (strlen one) (ascii (substr one 32768)) (read-line f) (close f))"),
              L"(32768 128512 nil nil)\n");
}

TEST_F(LispLanguage, AutoloadedCommandLoadsItsFileOnFirstUse)
{
    // The file counts its own loads, so a second load would show as 2 in the answer of c:later.
    std::ofstream(folder / "later.lsp") << "(setq loads (1+ (if loads loads 0)))\n"
                                           "(defun c:later () (list 'ran loads))\n";
    std::ofstream(folder / "empty.lsp") << "(setq nothing 1)\n";
    EXPECT_EQ(run(L"(autoload \"" + path("later.lsp") + L"\" '(\"later\" \"empty\"))"), L"nil\n");
    EXPECT_EQ(run(L"(type c:later)"), L"USUBR\n");
    EXPECT_EQ(run(L"(c:later)"), L"(RAN 1)\n");
    EXPECT_EQ(run(L"(c:later)"), L"(RAN 1)\n");
    // The message, then the value echoed.
    const std::wstring message = L"\nThe file " + path("later.lsp") + L" does not define EMPTY.";
    // EMPTY was promised from the same file, which does not define it. The text appears twice,
    // first printed with a real newline, then echoed as a string with that newline escaped.
    EXPECT_EQ(run(L"(c:empty)"), message + L"\"\\nThe file " + path("later.lsp") + L" does not define EMPTY.\"\n");
}

TEST_F(LispLanguage, FileEncodings)
{
    run(L"(setq f (open \"" + path("wide.txt") + L"\" \"w\" \"utf-16\")) (write-line \"Aé\" f) (close f)");
    // The byte order mark comes first, then two bytes a character with the low one first. The
    // literal is split because the A would otherwise be read as another digit of \\xFE, and its
    // length is given because of the zero bytes.
    EXPECT_EQ(bytes("wide.txt"), std::string("\xFF\xFE" "A\0\xE9\0\n\0", 8));
    // No encoding is named here: the byte order mark is enough to recognise the file.
    EXPECT_EQ(run(L"(setq f (open \"" + path("wide.txt") + L"\" \"r\")) (read-line f)"), L"\"Aé\"\n");

    run(L"(setq f (open \"" + path("latin.txt") + L"\" \"w\" \"ANSI\")) (write-line \"é\" f) (close f)");
    EXPECT_EQ(bytes("latin.txt"), "\xE9\n");
    // This file has no mark, and a lone E9 is not valid UTF-8, so the encoding has to be named
    // when reading.
    EXPECT_EQ(run(L"(setq f (open \"" + path("latin.txt") + L"\" \"r\" \"latin1\")) (read-line f)"), L"\"é\"\n");
}

TEST_F(LispLanguage, FileLeftOpenIsClosedWithItsLastValue)
{
    // There is no close: setting f to nil drops the last value that refers to the file, and that
    // must write out and close it.
    run(L"(setq f (open \"" + path("left.txt") + L"\" \"w\")) (write-line \"kept\" f) (setq f nil)");
    EXPECT_EQ(bytes("left.txt"), "kept\n");
}

TEST_F(LispLanguage, StartupFunctionRunsOnceTheStartupIsOver)
{
    // The test environment's application runs the events.
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    // Runs the event loop for at least the given time, and at least one pass, so that work the
    // engine has put off gets its turn.
    auto settle = [](int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (clock.elapsed() < milliseconds);
    };
    // more is defined with defun-q, so it is a list whose first element is its empty argument
    // list; cdr drops that and leaves the body to append. s::startup is therefore complete only at
    // the end of the file, and running it any sooner would miss more-ran.
    std::ofstream(folder / "menu.lsp")
        << "(defun-q s::startup () (princ \"started \") (setq runs (1+ (if runs runs 0))))\n"
           "(defun-q more () (setq more-ran t))\n"
           "(setq s::startup (append s::startup (cdr more)))\n";
    const CTqString menuFile((folder / "menu.lsp").string());

    // Defined by a file loaded after the start-up began, while a command runs: it waits
    // for the command to end, then runs once, with what the file appended.
    engine->RunStartup();
    EXPECT_EQ(engine->LoadLisp(menuFile), 5100);
    api.commandActive = 1;
    // Clears earlier output so that only what the events print is compared.
    api.output.clear();
    settle(20);
    EXPECT_EQ(api.output, L"");
    api.commandActive = 0;
    // Longer than the wait above, which gives an engine that looks only now and then time to
    // notice that the command has ended.
    settle(120);
    EXPECT_EQ(api.output, L"started ");
    // 1 shows a single run, and T that the form appended at the end of the file was part of it.
    EXPECT_EQ(run(L"(list runs more-ran)"), L"(1 T)\n");
    settle(20);
    EXPECT_EQ(run(L"runs"), L"1\n");

    // Defined before an expression comes from outside (a start-up script): it runs
    // first, once.
    run(L"(setq runs nil)");
    // s::startup is still defined from the file loaded above, so this start-up has something to
    // run straight away.
    engine->RunStartup();
    // No events are processed in between: the evaluation itself has to run the pending function
    // first, so \"started \" comes before the value and runs is already 1.
    EXPECT_EQ(run(L"(list 'first runs)"), L"started (FIRST 1)\n");
    // Gives a run still waiting in the event queue its chance, which would take the count to 2.
    settle(20);
    EXPECT_EQ(run(L"runs"), L"1\n");

    // Not defined when the start-up is over: defining it later runs nothing.
    run(L"(setq s::startup nil runs nil)");
    engine->RunStartup();
    // Evaluating with nothing defined uses up this start-up, so the file loaded below comes too
    // late.
    EXPECT_EQ(run(L"runs"), L"nil\n");
    settle(20);
    EXPECT_EQ(engine->LoadLisp(menuFile), 5100);
    EXPECT_EQ(run(L"runs"), L"nil\n");
    settle(20);
    EXPECT_EQ(run(L"runs"), L"nil\n");
}

} // namespace
