// The LISP engine: its entry points and the linker, the reader, evaluator and
// printer, errors and the *error* handler, and its calls into the program (commands,
// variables, output, file search) through a fake kernel and interface object.

#include "LispEngineTest.h"

#include <TqLISP/CTqLISPKernel.h>
#include <TqLISP/TqLISP.h>

#include <Tq/CTqAPI.h>
#include <Tq/CTqCIPRecorder.h>

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDynamicLinker.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::wstring>;

std::wstring number(double value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

// A node as "TYPE:VALUE" ("5009:1,2,0", "5005:LINE", "5019").
std::wstring describe(const ksx_resbufW& node)
{
    const std::wstring type = std::to_wstring(node.restype);
    const double* p = node.resval.rpoint;
    switch (node.restype)
    {
    case 5001: return type + L":" + number(node.resval.rreal);
    case 5002:
    case 5009: return type + L":" + number(p[0]) + L"," + number(p[1]) + L"," + number(p[2]);
    case 5003: return type + L":" + std::to_wstring(node.resval.rint);
    case 5010: return type + L":" + std::to_wstring(node.resval.rlong);
    case 5005: return type + L":" + (node.resval.rstring ? node.resval.rstring : L"(null)");
    default: return type;
    }
}

std::wstring upper(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    return text;
}

// The interface object: real node allocation (counted, so that leaks show),
// variables in a table, commands and other calls recorded.
class FakeApi : public PrintingApi
{
public:
    struct Variable
    {
        short type;
        double real = 0.0;
        double point[3] = {0.0, 0.0, 0.0};
        int integer = 0;
        std::wstring text;
    };

    std::map<std::wstring, Variable> variables;
    std::vector<Strings> commands; // each ksx_cmdW call, node by node
    int commandAnswer = 5100;
    std::function<void()> onCommand;
    std::function<void()> onPrompt;
    Strings setvars;
    std::map<std::wstring, std::wstring> files; // name asked -> full path
    Strings searched;
    Strings menus;
    int menuAnswer = 5100;
    std::wstring menuReply; // the answer's text with 5100; none when empty
    std::vector<std::pair<int, bool>> grreads;
    int grreadAnswer = 5100;
    std::vector<std::pair<std::wstring, int>> inputs;
    bool inputAnswer = true;
    int liveNodes = 0;
    int liveTexts = 0;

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
            if (list->restype == 5005 && list->resval.rstring != nullptr)
            {
                delete[] list->resval.rstring;
                --liveTexts;
            }
            delete list;
            --liveNodes;
            list = next;
        }
        return 5100;
    }
    // Layer names (8) are texts; every other code is its own kind here.
    int ksx_norm_dxfcode(int code) override { return code == 8 ? 5005 : code; }
    wchar_t* ksx_strmallocW(int length) override
    {
        ++liveTexts;
        return new wchar_t[std::size_t(length) + 1];
    }
    int ksx_promptW(const wchar_t* text) override
    {
        PrintingApi::ksx_promptW(text);
        if (onPrompt)
            onPrompt();
        return 5100;
    }
    int ksx_getvarW(const wchar_t* name, ksx_resbufW* result) override
    {
        const auto found = variables.find(upper(name));
        if (found == variables.end())
            return -5001;
        const Variable& v = found->second;
        result->restype = v.type;
        result->rbnext = nullptr;
        switch (v.type)
        {
        case 5001: result->resval.rreal = v.real; break;
        case 5002:
        case 5009: std::copy(v.point, v.point + 3, result->resval.rpoint); break;
        case 5003: result->resval.rint = static_cast<short>(v.integer); break;
        case 5010: result->resval.rlong = v.integer; break;
        case 5005:
            result->resval.rstring = ksx_strmallocW(int(v.text.size()));
            std::copy(v.text.c_str(), v.text.c_str() + v.text.size() + 1, result->resval.rstring);
            break;
        }
        return 5100;
    }
    int ksx_setvarW(const wchar_t* name, const ksx_resbufW* value) override
    {
        const std::wstring key = upper(name);
        setvars.push_back(key + L"=" + describe(*value) + (value->rbnext ? L" and more" : L""));
        if (key == L"READONLY")
            return 5019;
        if (!variables.count(key))
            return -5001;
        Variable& v = variables[key];
        v.type = value->restype;
        v.real = value->resval.rreal;
        std::copy(value->resval.rpoint, value->resval.rpoint + 3, v.point);
        v.integer = value->restype == 5003 ? value->resval.rint : value->resval.rlong;
        v.text = value->restype == 5005 ? value->resval.rstring : L"";
        return 5100;
    }
    int ksx_cmdW(const ksx_resbufW* list) override
    {
        Strings tokens;
        for (; list != nullptr; list = list->rbnext)
            tokens.push_back(describe(*list));
        commands.push_back(tokens);
        if (onCommand)
            onCommand();
        return commandAnswer;
    }
    int ksx_findfileW(const wchar_t* name, wchar_t* result) override
    {
        searched.push_back(name);
        const auto found = files.find(name);
        if (found == files.end())
            return -5001;
        std::copy(found->second.c_str(), found->second.c_str() + found->second.size() + 1, result);
        return 5100;
    }
    int ksx_menucmdreplyW(const wchar_t* command, ksx_resbufW** reply) override
    {
        menus.push_back(command);
        *reply = nullptr;
        if (menuAnswer == 5100 && !menuReply.empty())
        {
            *reply = ksx_newrbW(5005);
            (*reply)->resval.rstring = ksx_strmallocW(int(menuReply.size()));
            std::wcscpy((*reply)->resval.rstring, menuReply.c_str());
        }
        return menuAnswer;
    }
    int ksx_grreadW(int flags, int* type, ksx_resbufW* result, bool track) override
    {
        grreads.push_back({flags, track});
        if (grreadAnswer != 5100)
            return grreadAnswer;
        *type = 3;
        result->restype = 5009;
        result->resval.rpoint[0] = 1;
        result->resval.rpoint[1] = 2;
        result->resval.rpoint[2] = 0;
        return grreadAnswer;
    }
    ksx_resbufW* ksx_inputW(const wchar_t* prompt, int flags) override
    {
        inputs.push_back({prompt, flags});
        if (!inputAnswer)
            return nullptr;
        ksx_resbufW* head = ksx_newrbW(5003);
        head->resval.rint = 8;
        ksx_resbufW* text = ksx_newrbW(5005);
        text->resval.rstring = new wchar_t[3]{L'h', L'i', 0};
        ++liveTexts;
        head->rbnext = text;
        return head;
    }
};

// Records the commands registered, and fails a test whose engine opens a native library.
class FakeKernel : public LispTestKernel
{
public:
    using LispTestKernel::LispTestKernel;

    Strings registered;

    short ZVCO_RegisterCmd(const wchar_t* name, short type) override
    {
        registered.push_back(std::wstring(name) + L"/" + std::to_wstring(type));
        return 0;
    }
    void* LoadLib(const wchar_t*) const override
    {
        ADD_FAILURE() << "the engine opened a native library";
        return nullptr;
    }
};

class Lisp : public LispEngineTest<FakeApi, FakeKernel>
{
protected:
    void checkAfterEngine() override
    {
        EXPECT_EQ(api.liveNodes, 0) << "nodes not released";
        EXPECT_EQ(api.liveTexts, 0) << "texts not released";
    }

    // Evaluates text as typed (the value echoed); the command-line output.
    std::wstring run(const std::wstring& text, int expectedStatus = 0)
    {
        OdSmartPtr<OdResBuf> result = OdResBuf::newRb(5003, 1);
        const std::wstring shown = evaluate(text, expectedStatus, result);
        EXPECT_TRUE(result.isNull()) << text;
        return shown;
    }
};

struct Case
{
    const wchar_t* expression;
    const wchar_t* output;
};

void expectOutputs(const std::function<std::wstring(const std::wstring&)>& run,
                   std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(run(c.expression), c.output) << c.expression;
}

TEST_F(Lisp, OpenedByNameFromTheModuleFolder)
{
    void* handle = odrxDynamicLinker()->loadLibrary(OdString(L"libTQLISP.so"));
    ASSERT_NE(handle, nullptr);
    auto create = reinterpret_cast<CTqLISP* (*)()>(dlsym(handle, "CreateTqLISP"));
    auto destroy = reinterpret_cast<void (*)(CTqLISP*)>(dlsym(handle, "DeleteTqLISP"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);

    CTqLISP* opened = create();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsStarted());
    opened->RunStartup();
    EXPECT_TRUE(opened->IsStarted());
    opened->Shutdown();
    EXPECT_FALSE(opened->IsStarted());
    destroy(opened);
    odrxDynamicLinker()->unloadLibrary(handle);
}

TEST_F(Lisp, NumbersAndComparisons)
{
    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(+ 1 2)\n", L"3\n"},
                      {L"(+)", L"0\n"},
                      {L"(- 5)", L"-5\n"},
                      {L"(- 10 4 3)", L"3\n"},
                      {L"(* 2 3 4)", L"24\n"},
                      {L"(* 1.0 2)", L"2.0\n"},
                      {L"(/ 7 2)", L"3\n"},
                      {L"(/ -7 2)", L"-3\n"},
                      {L"(/ 7 2.0)", L"3.5\n"},
                      {L"(/ 10 3.0)", L"3.33333\n"},
                      {L"(+ 2147483647 1)", L"-2147483648\n"},
                      {L"2147483648", L"2.14748e+09\n"},
                      {L"1e20", L"1.0e+20\n"},
                      {L"-.5", L"-0.5\n"},
                      {L"1.", L"1.0\n"},
                      {L"(rem 7 3)", L"1\n"},
                      {L"(rem -7 3)", L"-1\n"},
                      {L"(rem 7.5 2)", L"1.5\n"},
                      {L"(1+ 5)", L"6\n"},
                      {L"(1- 5.5)", L"4.5\n"},
                      {L"(abs -3)", L"3\n"},
                      {L"(abs -2.5)", L"2.5\n"},
                      {L"(min 3 1 2)", L"1\n"},
                      {L"(max 1 2.0)", L"2.0\n"},
                      {L"(= 1 1.0)", L"T\n"},
                      {L"(= \"a\" \"a\")", L"T\n"},
                      {L"(= 1 \"1\")", L"nil\n"},
                      {L"(/= 1 2)", L"T\n"},
                      // Atoms of every kind: by value for numbers and strings, else the
                      // same object or not.
                      {L"(= nil nil)", L"T\n"},
                      {L"(/= nil nil)", L"nil\n"},
                      {L"(= 'a 'a)", L"T\n"},
                      {L"(= 'a 'b)", L"nil\n"},
                      {L"(/= 'a 'b)", L"T\n"},
                      {L"(= t t)", L"T\n"},
                      {L"(= nil 0)", L"nil\n"},
                      {L"(/= nil 0)", L"T\n"},
                      {L"(= 2 2 2.0)", L"T\n"},
                      {L"(/= 1 2 1)", L"T\n"},
                      {L"(/= 1 2 2)", L"nil\n"},
                      {L"(= '(1) '(1))", L"nil\n"},
                      {L"(progn (setq l '(1)) (= l l))", L"T\n"},
                      {L"(= \"a\" \"A\")", L"nil\n"},
                      {L"(< 1 2 3)", L"T\n"},
                      {L"(< 1 3 2)", L"nil\n"},
                      {L"(>= 3 3 1)", L"T\n"},
                      {L"(> 2 1.5)", L"T\n"},
                      {L"(<= 2 1)", L"nil\n"},
                      {L"(< \"abc\" \"abd\")", L"T\n"},
                      {L"(eq 'a 'A)", L"T\n"},
                      {L"(eq \"TEXT\" \"TEXT\")", L"T\n"},
                      {L"(eq \"\" \"\")", L"T\n"},
                      {L"(eq \"a\" \"A\")", L"nil\n"},
                      {L"(eq \"a\" 'a)", L"nil\n"},
                      {L"(eq \"1\" 1)", L"nil\n"},
                      {L"(progn (setq s \"INS\") (eq (strcat s \"ERT\") \"INSERT\"))", L"T\n"},
                      {L"(cdr (assoc \"INSERT\" '((\"LINE\" . 1) (\"INSERT\" . 2))))", L"2\n"},
                      {L"(eq 2 2)", L"T\n"},
                      {L"(eq 2 2.0)", L"nil\n"},
                      {L"(eq '(1) '(1))", L"nil\n"},
                      {L"(progn (setq l '(1)) (eq l l))", L"T\n"},
                      {L"(eq nil nil)", L"T\n"},
                      {L"(equal '(1 \"a\" (b)) '(1 \"a\" (b)))", L"T\n"},
                      {L"(equal 1.0 1.05 0.1)", L"T\n"},
                      {L"(equal 1.0 1.05)", L"nil\n"},
                      {L"(not nil)", L"T\n"},
                      {L"(null '(1))", L"nil\n"},
                      {L"(atom 'a)", L"T\n"},
                      {L"(atom '(1))", L"nil\n"},
                      {L"(listp nil)", L"T\n"},
                      {L"(numberp 1.5)", L"T\n"},
                      {L"(numberp \"1\")", L"nil\n"},
                      {L"(minusp -1)", L"T\n"},
                      {L"(zerop 0.0)", L"T\n"},
                  });
}

TEST_F(Lisp, StringsAndTheirEscapes)
{
    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(strcat \"a\" \"b\" \"c\")", L"\"abc\"\n"},
                      {L"(strcat)", L"\"\"\n"},
                      {L"(substr \"Hello\" 2 3)", L"\"ell\"\n"},
                      {L"(substr \"Hello\" 2)", L"\"ello\"\n"},
                      {L"(substr \"Hello\" 9)", L"\"\"\n"},
                      {L"(strlen \"abc\" \"de\")", L"5\n"},
                      {L"(strcase \"aBc\")", L"\"ABC\"\n"},
                      {L"(strcase \"aBc\" T)", L"\"abc\"\n"},
                      {L"(strcase \"grüne\")", L"\"GRÜNE\"\n"},
                      {L"(itoa -12)", L"\"-12\"\n"},
                      {L"(atoi \"42abc\")", L"42\n"},
                      {L"(atoi \"x\")", L"0\n"},
                      {L"(atof \" 2.5e1\")", L"25.0\n"},
                      {L"(atof \"nan\")", L"0.0\n"},
                      // Out of range, atof reads a real as the reader does.
                      {L"(atof \"1e400\")", L"inf\n"},
                      {L"(atof \"-1e400\")", L"-inf\n"},
                      {L"(atof \" 1e400 m\")", L"inf\n"},
                      {L"(atof \"1e-400\")", L"0.0\n"},
                      {L"(atof \"-1E-400e5\")", L"-0.0\n"},
                      {L"(= (atof \"1e400\") 1e400)", L"T\n"},
                      {L"(= (atof \"-2.5e-400\") -2.5e-400)", L"T\n"},
                      {L"(atof \"1e308\")", L"1.0e+308\n"},
                      {L"(rtos 3.14159 2 2)", L"\"3.14\"\n"},
                      {L"(rtos 1234.5 1 2)", L"\"1.23E+03\"\n"},
                      {L"(rtos 2.5)", L"\"2.5000\"\n"},
                      {L"(ascii \"A\")", L"65\n"},
                      {L"(ascii \"\")", L"0\n"},
                      {L"(chr 97)", L"\"a\"\n"},
                      {L"\"a\\tb\\\\c\\\"d\\n\"", L"\"a\\tb\\\\c\\\"d\\n\"\n"},
                      {L"(strcat \"\\101\\e\\r\\q\")", L"\"A\\e\\rq\"\n"},
                      {L"(chr 1)", L"\"\\001\"\n"},
                  });
}

TEST_F(Lisp, ListsSymbolsAndTheReader)
{
    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(list 1 2 3)", L"(1 2 3)\n"},
                      {L"(list)", L"nil\n"},
                      {L"(cons 1 2)", L"(1 . 2)\n"},
                      {L"(cons 1 '(2))", L"(1 2)\n"},
                      {L"'(1 . (2 3))", L"(1 2 3)\n"},
                      {L"'(1 2 . 3)", L"(1 2 . 3)\n"},
                      {L"(car '(a b))", L"A\n"},
                      {L"(car nil)", L"nil\n"},
                      {L"(cdr '(a))", L"nil\n"},
                      {L"(cadr '(1 2 3))", L"2\n"},
                      {L"(caddr '(1 2 3))", L"3\n"},
                      {L"(append '(1) '(2 3) nil)", L"(1 2 3)\n"},
                      {L"(length '(1 2 3))", L"3\n"},
                      {L"(nth 1 '(a b c))", L"B\n"},
                      {L"(nth 5 '(a))", L"nil\n"},
                      {L"(reverse '(1 2 3))", L"(3 2 1)\n"},
                      {L"(assoc 2 '((1 . \"a\") (2 . \"b\")))", L"(2 . \"b\")\n"},
                      {L"(assoc \"k\" '((\"k\" 1)))", L"(\"k\" 1)\n"},
                      {L"(member 2 '(1 2 3))", L"(2 3)\n"},
                      {L"(member 9 '(1 2 3))", L"nil\n"},
                      {L"(last '(1 2 3))", L"3\n"},
                      {L"'abc", L"ABC\n"},
                      {L"'(a \"s\" 1.5 (quote x))", L"(A \"s\" 1.5 (QUOTE X))\n"},
                      {L"nil", L"nil\n"},
                      {L"t", L"T\n"},
                      {L"'1+", L"1+\n"},
                      {L"(+ 1 ; one\n 2) ; the end", L"3\n"},
                      {L"car", L"#<SUBR CAR>\n"},
                      {L"", L""},
                      {L"  ; only a comment", L""},
                  });
}

TEST_F(Lisp, SpecialFormsAndUserFunctions)
{
    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(setq a 1 b (+ a 1))", L"2\n"},
                      {L"!b", L"2\n"},
                      {L" !(list a b)", L"(1 2)\n"},
                      {L"(setq m 1) (setq m (+ m 1))", L"2\n"},
                      {L"(if (= a 1) 'yes 'no)", L"YES\n"},
                      {L"(if nil 1)", L"nil\n"},
                      {L"(cond ((= 1 2) 'a) ((= 1 1) 'b))", L"B\n"},
                      {L"(cond ((+ 1 2)))", L"3\n"},
                      {L"(cond (nil 1))", L"nil\n"},
                      {L"(progn (setq i 0 s 0) (while (< i 5) (setq s (+ s i) i (1+ i))) s)", L"10\n"},
                      {L"(progn (setq n 0) (repeat 4 (setq n (+ n 2))) n)", L"8\n"},
                      {L"(repeat 0 1)", L"nil\n"},
                      {L"(progn (setq x 'outer s 0) (foreach x '(1 2 3) (setq s (+ s x))) (list s x))",
                       L"(6 OUTER)\n"},
                      {L"(and 1 nil)", L"nil\n"},
                      {L"(and)", L"T\n"},
                      {L"(or nil 2)", L"T\n"},
                      {L"(or)", L"nil\n"},
                      {L"((lambda (x) (* x x)) 4)", L"16\n"},
                      {L"(defun sq (x) (* x x))", L"SQ\n"},
                      {L"(sq 5)", L"25\n"},
                      {L"sq", L"#<USUBR SQ>\n"},
                      {L"(function car)", L"CAR\n"},
                      {L"(quote (1 2))", L"(1 2)\n"},
                      // Parameters and locals get their old values back after the call.
                      {L"(setq v 1 p 'p)", L"P\n"},
                      {L"(defun g (p / v) (setq v 2 p 3) (list p v))", L"G\n"},
                      {L"(list (g 0) p v)", L"((3 2) P 1)\n"},
                      {L"(defun h (a / b) (setq b (* a 2)) b) (h 4)", L"8\n"},
                      {L"(defun fact (n) (if (= n 0) 1 (* n (fact (1- n))))) (fact 10)",
                       L"3628800\n"},
                  });
}

TEST_F(Lisp, OutputFunctions)
{
    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(princ \"a\\nb\")", L"a\nb\"a\\nb\"\n"},
                      {L"(prin1 \"x\")", L"\"x\"\"x\"\n"},
                      {L"(print 1)", L"\n1 1\n"},
                      {L"(princ '(1 \"s\"))", L"(1 s)(1 \"s\")\n"},
                      {L"(prompt \"hi\")", L"hinil\n"},
                      {L"(terpri)", L"\nnil\n"},
                      {L"(princ)", L""},
                      {L"(progn (princ 1) (princ))", L"1"},
                      // Escapes between, before and after stretches of plain text.
                      {L"(prin1 \"ab\\\\c\\\"d\\te\")", L"\"ab\\\\c\\\"d\\te\"\"ab\\\\c\\\"d\\te\"\n"},
                      {L"(progn (prin1 (strcat \"\\n\" (chr 1) \"x\" (chr 27))) nil)", L"\"\\n\\001x\\e\"nil\n"},
                      {L"(progn (print \"q\\\"\") nil)", L"\n\"q\\\"\" nil\n"},
                      {L"(progn (prin1 '(\"a\" \"b\\\\\")) nil)", L"(\"a\" \"b\\\\\")nil\n"},
                  });
}

TEST_F(Lisp, ErrorsGoToTheCommandLine)
{
    run(L"(defun two (a b) a)");
    expectOutputs([this](const std::wstring& t) { return run(t, 65516); },
                  {
                      {L"(+ 1 \"a\")", L"; error: bad argument type: numberp: \"a\"\n"},
                      {L"(foo)", L"; error: no function definition: FOO\n"},
                      {L"(two 1)", L"; error: too few arguments\n"},
                      {L"(two 1 2 3)", L"; error: too many arguments\n"},
                      {L"(car)", L"; error: too few arguments\n"},
                      {L"(car 1 2)", L"; error: too many arguments\n"},
                      {L"(setq a)", L"; error: too few arguments\n"},
                      {L"(if)", L"; error: too few arguments\n"},
                      {L"(/ 1 0)", L"; error: divide by zero\n"},
                      {L"(/ 1.0 0.0)", L"; error: divide by zero\n"},
                      {L"(rem 1 0)", L"; error: divide by zero\n"},
                      {L"(princ 1) (+ 1 2", L"; error: malformed list on input\n"},
                      {L"(princ 1) (+ 1 2))", L"; error: extra right paren on input\n"},
                      {L"(1 . )", L"; error: malformed list on input\n"},
                      {L"'", L"; error: malformed list on input\n"},
                      {L"\"abc", L"; error: malformed string on input\n"},
                      {L"(car 1)", L"; error: bad argument type: consp: 1\n"},
                      {L"(length '(1 . 2))", L"; error: bad argument type: listp: (1 . 2)\n"},
                      {L"(strcat 1)", L"; error: bad argument type: stringp: 1\n"},
                      {L"(setq 1 2)", L"; error: bad argument type: symbolp: 1\n"},
                      {L"(repeat 1.5 1)", L"; error: bad argument type: fixnump: 1.5\n"},
                      {L"(1 2)", L"; error: bad function: 1\n"},
                      {L"(substr \"a\" 0)", L"; error: bad argument value: 0\n"},
                      {L"(chr -1)", L"; error: bad argument value: -1\n"},
                      {L"(rtos 1.0 2 17)", L"; error: bad argument value: 17\n"},
                      {L"(angtos 1.0 1 400)", L"; error: bad argument value: 400\n"},
                      {L"(angtos 1.0 0 17)", L"; error: bad argument value: 17\n"},
                      {L"(angtos 1.0 0 -1)", L"; error: bad argument value: -1\n"},
                      {L"(progn (princ \"before\") (car 1) (princ \"after\"))",
                       L"before; error: bad argument type: consp: 1\n"},
                  });
    // A failed expression changes nothing after the error.
    EXPECT_EQ(run(L"(setq e 1) (car 1) (setq e 2)", 65516), L"; error: bad argument type: consp: 1\n");
    EXPECT_EQ(run(L"e"), L"1\n");
}

TEST_F(Lisp, UserErrorHandlerGetsTheMessage)
{
    run(L"(defun *error* (msg) (princ (strcat \"caught: \" msg)))");
    EXPECT_EQ(run(L"(+ 1 \"a\")", 65516), L"caught: bad argument type: numberp: \"a\"");
    EXPECT_EQ(run(L"(foo", 65516), L"caught: malformed list on input");

    // A handler local to a command sees the command's locals; once the command is
    // left the global handler is back.
    run(L"(defun c:t1 (/ *error* old) (setq old 5)"
        L" (defun *error* (m) (princ (strcat \"local \" (itoa old) \" \" m))) (car 1))");
    EXPECT_EQ(run(L"(c:t1)", 65516), L"local 5 bad argument type: consp: 1");
    EXPECT_EQ(run(L"(car 2)", 65516), L"caught: bad argument type: consp: 2");

    // The stack limit reaches the handler too: it runs once the unwinding has left it
    // room, in an outer frame with that frame's locals.
    run(L"(defun *error* (m) (setq got m))");
    const struct
    {
        const wchar_t* runaway;
        const wchar_t* got;
    } deepCases[] = {
        {L"(defun f (n) (f (1+ n))) (f 0)", L"\"internal stack limit reached\"\n"},
        {L"(defun g (n) (1+ (g n))) (g 0)", L"\"internal stack limit reached\"\n"},
        {L"(mapcar '(lambda (x) (f x)) '(1))", L"\"internal stack limit reached\"\n"},
        {L"(defun c:deep (/ *error* depth) (setq depth 0)"
         L" (defun *error* (m) (setq got (list m (> depth 100))))"
         L" (defun h () (setq depth (1+ depth)) (h)) (h)) (c:deep)",
         L"(\"internal stack limit reached\" T)\n"},
    };
    for (const auto& c : deepCases)
    {
        run(L"(setq got nil)");
        EXPECT_EQ(run(c.runaway, 65516), L"") << c.runaway;
        EXPECT_EQ(run(L"got"), c.got) << c.runaway;
    }
    // Nesting too deep for the reader has no function frame: the evaluation's own end
    // reports it to the handler.
    run(L"(setq got nil)");
    EXPECT_EQ(run(std::wstring(200000, L'(') + std::wstring(200000, L')'), 65516), L"");
    EXPECT_EQ(run(L"got"), L"\"internal stack limit reached\"\n");
    // A handler that itself runs away ends as an error written out, once.
    run(L"(defun *error* (m) (princ \"handler \") (f 0))");
    EXPECT_EQ(run(L"(f 0)", 65516), L"handler ; error: internal stack limit reached\n");
    EXPECT_EQ(run(L"(+ 1 2)"), L"3\n");
    run(L"(defun *error* (msg) (princ (strcat \"caught: \" msg)))");

    // A failing handler: its own error is written, and it is not called again.
    run(L"(defun *error* (msg) (princ \"handler \") (car msg))");
    EXPECT_EQ(run(L"(/ 1 0)", 65516), L"handler ; error: bad argument type: consp: \"divide by zero\"\n");
    run(L"(setq *error* nil)");
    EXPECT_EQ(run(L"(/ 1 0)", 65516), L"; error: divide by zero\n");
}

TEST_F(Lisp, CommandFunctionRegistersWithTheKernel)
{
    EXPECT_EQ(run(L"(defun c:mycmd (/ n) (setq n 1) (princ \"ran\") (princ))"), L"C:MYCMD\n");
    EXPECT_EQ(run(L"(defun helper () 1)"), L"HELPER\n");
    EXPECT_EQ(kernel.registered, (Strings{L"MYCMD/0"}));
    // The program runs the command by evaluating "(C:NAME) ".
    EXPECT_EQ(run(L"(C:MYCMD) "), L"ran");
    EXPECT_EQ(run(L"(C:OTHER) ", 65516), L"; error: no function definition: C:OTHER\n");
}

TEST_F(Lisp, GetFunctionNameNamesTheFunctionUnderEvaluation)
{
    Strings names;
    api.onPrompt = [&] { names.push_back(engine->GetFunctionName().std_wstr()); };
    run(L"(defun inner () (princ \"y\")) (defun outer () (princ \"x\") (inner) ((lambda () (princ \"z\"))))");
    names.clear();
    run(L"(outer)");
    // Three prints, then the echo after the call.
    EXPECT_EQ(names, (Strings{L"OUTER", L"INNER", L"OUTER", L""}));
    EXPECT_TRUE(engine->GetFunctionName().empty());
}

TEST_F(Lisp, CommandSendsOneNodeChain)
{
    EXPECT_EQ(run(L"(command \"LINE\" '(1 2) '(3 4.5 5) \"\" 7 -32768 100000 2.5 nil)"), L"nil\n");
    ASSERT_EQ(api.commands.size(), 1u);
    EXPECT_EQ(api.commands[0], (Strings{L"5005:LINE", L"5009:1,2,0", L"5009:3,4.5,5", L"5005:",
                                        L"5003:7", L"5003:-32768", L"5010:100000", L"5001:2.5",
                                        L"5019"}));

    // No arguments: an empty list, which the document takes as a cancel.
    api.commands.clear();
    run(L"(command)");
    EXPECT_EQ(api.commands, (std::vector<Strings>{Strings{}}));

    // A value with no token form: nothing is sent.
    api.commands.clear();
    EXPECT_EQ(run(L"(command \"LINE\" 'a)", 65516), L"; error: bad argument type: command: A\n");
    EXPECT_EQ(run(L"(command '(1 2 3 4))", 65516),
              L"; error: bad argument type: command: (1 2 3 4)\n");
    EXPECT_TRUE(api.commands.empty());

    // A failed command does not stop the expression.
    api.commandAnswer = -5001;
    EXPECT_EQ(run(L"(progn (command \"NOPE\") 'next)"), L"NEXT\n");
}

TEST_F(Lisp, CancelledCommandStopsTheWholeEvaluation)
{
    run(L"(setq v 1)");
    run(L"(defun c:k (/ v) (setq v 9) (command \"X\") (princ \"not reached\"))");
    api.commandAnswer = -5002;
    EXPECT_EQ(run(L"(c:k) (princ \"nor this\")", -5002), L"");
    api.commandAnswer = 5100;
    EXPECT_EQ(run(L"v"), L"1\n");

    OdSmartPtr<OdResBuf> result;
    api.commandAnswer = -5002;
    EXPECT_EQ(engine->Evaluate(CTqString("(progn (command \"X\") 1)"), result, true), -5002);
    EXPECT_TRUE(result.isNull());
}

TEST_F(Lisp, CommandMayRunLispAgainInside)
{
    // A command the program runs can evaluate LISP in the same engine (a LISP command).
    api.onCommand = [&]
    {
        OdSmartPtr<OdResBuf> inner;
        EXPECT_EQ(engine->Evaluate(CTqString("(setq inner (+ outer 1))"), inner, false), 0);
    };
    EXPECT_EQ(run(L"(setq outer 1) (command \"X\") (list outer inner)"), L"2\n(1 2)\n");
}

TEST_F(Lisp, VariablesConvertBothWays)
{
    api.variables[L"CLAYER"] = {5005, 0.0, {}, 0, L"0"};
    api.variables[L"OSMODE"] = {5003, 0.0, {}, 37, L""};
    api.variables[L"BIGINT"] = {5010, 0.0, {}, 100000, L""};
    api.variables[L"DIMSCALE"] = {5001, 2.5, {}, 0, L""};
    api.variables[L"LIMMAX"] = {5002, 0.0, {12.0, 9.0, 0.0}, 0, L""};
    api.variables[L"VIEWCTR"] = {5009, 0.0, {1.0, 2.0, 3.0}, 0, L""};
    api.variables[L"ODD"] = {5006, 0.0, {}, 0, L""};

    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(getvar \"clayer\")", L"\"0\"\n"},
                      {L"(getvar \"osmode\")", L"37\n"},
                      {L"(getvar \"BIGINT\")", L"100000\n"},
                      {L"(getvar \"DIMSCALE\")", L"2.5\n"},
                      {L"(getvar \"LIMMAX\")", L"(12.0 9.0)\n"},
                      {L"(getvar \"VIEWCTR\")", L"(1.0 2.0 3.0)\n"},
                      {L"(getvar \"ODD\")", L"nil\n"},
                      {L"(getvar \"NOPE\")", L"nil\n"},
                      {L"(setvar \"OSMODE\" 5)", L"5\n"},
                      {L"(setvar \"BIGINT\" 70000)", L"70000\n"},
                      {L"(setvar \"DIMSCALE\" 1.5)", L"1.5\n"},
                      {L"(setvar \"CLAYER\" \"W\")", L"\"W\"\n"},
                      {L"(setvar \"LIMMAX\" '(4 5))", L"(4 5)\n"},
                      {L"(setvar \"VIEWCTR\" '(1 2 3))", L"(1 2 3)\n"},
                      {L"(list (getvar \"OSMODE\") (getvar \"CLAYER\") (getvar \"LIMMAX\"))",
                       L"(5 \"W\" (4.0 5.0))\n"},
                  });
    EXPECT_EQ(api.setvars, (Strings{L"OSMODE=5003:5", L"BIGINT=5010:70000", L"DIMSCALE=5001:1.5",
                                    L"CLAYER=5005:W", L"LIMMAX=5002:4,5,0", L"VIEWCTR=5009:1,2,3"}));

    EXPECT_EQ(run(L"(setvar \"READONLY\" 1)", 65516),
              L"; error: variable setting rejected: \"READONLY\" 1\n");
    EXPECT_EQ(run(L"(setvar \"NOPE\" 1)", 65516), L"; error: variable setting rejected: \"NOPE\" 1\n");
    EXPECT_EQ(run(L"(setvar \"OSMODE\" nil)", 65516), L"; error: bad argument type: setvar: nil\n");

    // rtos takes its defaults from the drawing's units.
    api.variables[L"LUPREC"] = {5003, 0.0, {}, 2, L""};
    EXPECT_EQ(run(L"(rtos 2.5)"), L"\"2.50\"\n");

    // A variable is named by a string or by a symbol.
    expectOutputs([this](const std::wstring& t) { return run(t); },
                  {
                      {L"(getvar 'clayer)", L"\"W\"\n"},
                      {L"(setvar 'osmode 7)", L"7\n"},
                      {L"(getvar 'OSMODE)", L"7\n"},
                      {L"(getvar 'nope)", L"nil\n"},
                  });
    EXPECT_EQ(run(L"(getvar 1)", 65516), L"; error: bad argument type: (or stringp symbolp): 1\n");
    EXPECT_EQ(run(L"(setvar '(a) 1)", 65516), L"; error: bad argument type: (or stringp symbolp): (A)\n");
}

TEST_F(Lisp, RealToStringFollowsTheZeroSuppressionOfDimensions)
{
    struct Case
    {
        int dimzin;
        const wchar_t* expression;
        const wchar_t* printed;
    };
    const Case cases[] = {
        {0, L"(rtos 2.5 2 4)", L"\"2.5000\"\n"},   {8, L"(rtos 2.5 2 4)", L"\"2.5\"\n"},
        {8, L"(rtos 3.0 2 2)", L"\"3\"\n"},        {8, L"(rtos 30 2 2)", L"\"30\"\n"},
        {4, L"(rtos 0.5 2 2)", L"\".50\"\n"},      {12, L"(rtos 0.5 2 2)", L"\".5\"\n"},
        {4, L"(rtos -0.5 2 3)", L"\"-.500\"\n"},   {12, L"(rtos 0.0 2 2)", L"\"0\"\n"},
        {8, L"(rtos 1200.0 1 4)", L"\"1.2E+03\"\n"},
        {0, L"(rtos 1200.0 1 4)", L"\"1.2000E+03\"\n"},
        // No number of zeros to suppress in an infinity.
        {12, L"(rtos (expt 2.0 5000) 2 2)", L"\"inf\"\n"},
        {8, L"(rtos (- (expt 2.0 5000)) 2 2)", L"\"-inf\"\n"},
        {8, L"(rtos (expt 2.0 5000) 1 2)", L"\"inf\"\n"},
        {0, L"(rtos (expt 2.0 5000))", L"\"inf\"\n"},
    };
    for (const Case& c : cases)
    {
        api.variables[L"DIMZIN"] = {5003, 0.0, {}, c.dimzin, L""};
        EXPECT_EQ(run(c.expression), c.printed) << c.expression << " with DIMZIN " << c.dimzin;
    }
}

TEST_F(Lisp, MenuCommandAnswersItsTextOrTrueOnSuccess)
{
    struct Case
    {
        int answer;
        const wchar_t* reply;
        const wchar_t* printed;
    };
    // With text the text (an empty one too); success without text T (a grey or a
    // tick answers "none"); a failure nil.
    const Case cases[] = {{5100, L"3", L"\"3\"\n"}, {5100, L"", L"T\n"}, {5000, L"", L"T\n"},
                          {-5001, L"", L"nil\n"}};
    for (const Case& c : cases)
    {
        api.menuAnswer = c.answer;
        api.menuReply = c.reply;
        EXPECT_EQ(run(L"(menucmd \"M=$(+,1,2)\")"), c.printed) << c.answer;
    }
    EXPECT_EQ(api.menus.size(), 4u);

    // The form's letter is read in either case; the rest goes as written.
    api.menuAnswer = 5100;
    api.menuReply = L"2026";
    EXPECT_EQ(run(L"(menucmd \"m=$(edtime,0,yyyy)\")"), L"\"2026\"\n");
    EXPECT_EQ(run(L"(menucmd \"gAcad.ID_Line=~\")"), L"\"2026\"\n");
    EXPECT_EQ(api.menus.back(), L"GAcad.ID_Line=~");
    EXPECT_EQ(api.menus[api.menus.size() - 2], L"M=$(edtime,0,yyyy)");
}

TEST_F(Lisp, RawReadAndGeneralInputComeBackAsLists)
{
    EXPECT_EQ(run(L"(grread t 4)"), L"(3 (1.0 2.0 0.0))\n");
    api.grreadAnswer = -5001;
    EXPECT_EQ(run(L"(grread)"), L"nil\n");
    EXPECT_EQ(api.grreads, (std::vector<std::pair<int, bool>>{{4, true}, {0, false}}));

    EXPECT_EQ(run(L"(getgeneral \"Size: \" 32)"), L"(8 \"hi\")\n");
    api.inputAnswer = false;
    EXPECT_EQ(run(L"(getgeneral)"), L"nil\n");
    EXPECT_EQ(api.inputs, (std::vector<std::pair<std::wstring, int>>{{L"Size: ", 32}, {L"", 0}}));
}

TEST_F(Lisp, LoadLispRunsAFileAndItsStartup)
{
    const std::string path = std::string(TQLISP_FIXTURES) + "/hello.lsp";
    EXPECT_EQ(engine->LoadLisp(CTqString(path)), 5100);
    EXPECT_EQ(api.output, L"");
    EXPECT_EQ(kernel.registered, (Strings{L"HELLO/0"}));
    EXPECT_EQ(run(L"(C:HELLO) "), L"Grüße 5");

    EXPECT_EQ(run(L"started"), L"nil\n");
    EXPECT_FALSE(engine->IsStarted());
    engine->RunStartup();
    EXPECT_TRUE(engine->IsStarted());
    EXPECT_EQ(run(L"started"), L"T\n");

    std::vector<CTqString> apps;
    engine->GetLoadedLispApps(apps);
    EXPECT_EQ(apps, (std::vector<CTqString>{CTqString(path)}));

    // A file whose second expression fails: -5001, the message written, the file listed.
    const std::string broken = std::string(TQLISP_FIXTURES) + "/broken.lsp";
    api.output.clear();
    EXPECT_EQ(engine->LoadLisp(CTqString(broken)), -5001);
    EXPECT_EQ(api.output, L"; error: bad argument type: consp: 1\n");
    EXPECT_EQ(run(L"(list before after)"), L"(1 nil)\n");

    api.output.clear();
    EXPECT_EQ(engine->LoadLisp(CTqString("/no/such/file.lsp")), -5001);
    EXPECT_EQ(api.output, L"; error: LOAD failed: \"/no/such/file.lsp\"\n");
    engine->GetLoadedLispApps(apps);
    EXPECT_EQ(apps, (std::vector<CTqString>{CTqString(path), CTqString(broken)}));
}

TEST_F(Lisp, StartupWithoutStartupFunctionOnlyMarksLoaded)
{
    engine->RunStartup();
    EXPECT_TRUE(engine->IsStarted());
    EXPECT_EQ(api.output, L"");
}

TEST_F(Lisp, LoadSearchesTheSupportPath)
{
    const std::wstring path = CTqString(std::string(TQLISP_FIXTURES) + "/hello.lsp").std_wstr();
    api.files[L"hello.lsp"] = path;
    api.files[L"dir.v2/hello"] = path;

    EXPECT_EQ(run(L"(load \"hello\")"), L"3\n");
    EXPECT_EQ(api.searched, (Strings{L"hello.lsp"}));

    // A dot in a folder name is no suffix; the bare name is tried after ".lsp".
    api.searched.clear();
    EXPECT_EQ(run(L"(load \"dir.v2/hello\")"), L"3\n");
    EXPECT_EQ(api.searched, (Strings{L"dir.v2/hello.lsp", L"dir.v2/hello"}));

    api.searched.clear();
    EXPECT_EQ(run(L"(load \"other.lsp\")", 65516), L"; error: LOAD failed: \"other.lsp\"\n");
    EXPECT_EQ(api.searched, (Strings{L"other.lsp"}));

    // load does not list the file as a loaded application.
    std::vector<CTqString> apps;
    engine->GetLoadedLispApps(apps);
    EXPECT_TRUE(apps.empty());
}

// A file that does not read as LISP is named in the error with the line on which the
// text that cannot be read stands (a list left open: where it opens), whether (load)
// or the program loads it.
TEST_F(Lisp, ASyntaxErrorOfALoadedFileNamesTheFileAndItsLine)
{
    const struct
    {
        const char* name;
        const char* text;
        const wchar_t* message;
        int line;
    } cases[] = {
        {"a list left open", "(setq a 1)\n\n(defun f (x)\n  (+ x 1)\n", L"malformed list on input",
         3},
        {"a right paren too many", "(setq a 1))\n(setq b 2)\n", L"extra right paren on input", 1},
        {"a string left open after a comment", "(setq a 1)\n; note (\n(princ \"abc)\n",
         L"malformed string on input", 3},
        // Inside a form that starts earlier: the line of the bad text itself.
        {"a string left open inside a form", "(defun f ()\n  (princ \"a\")\n  (princ \"b)\n  )\n",
         L"malformed string on input", 3},
        {"a dotted pair without a head inside a form", "(setq a\n  '( . 1))\n",
         L"malformed list on input", 2},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tqlisp-syntax-" + std::to_string(::getpid()) + ".lsp");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        const std::wstring path = file.wstring();
        const std::wstring expected = L"; error: " + std::wstring(c.message) + L" in " + path +
                                      L" at line " + std::to_wstring(c.line) + L"\n";
        api.files[L"broken-syntax.lsp"] = path;
        EXPECT_EQ(run(L"(load \"broken-syntax.lsp\")", 65516), expected);
        api.output.clear();
        EXPECT_EQ(engine->LoadLisp(CTqString(file.string())), -5001);
        EXPECT_EQ(api.output, expected);
        api.output.clear();
    }
    std::filesystem::remove(file);
}

// The result chain as "TYPE:VALUE" items.
std::wstring describe(const OdResBufPtr& chain)
{
    std::wstring text;
    for (OdResBufPtr node = chain; !node.isNull(); node = node->next())
    {
        if (!text.empty())
            text += L' ';
        text += std::to_wstring(node->restype());
        switch (node->storage())
        {
        case OdResBuf::Storage::Integer: text += L":" + std::to_wstring(node->getInt64()); break;
        case OdResBuf::Storage::Double: text += L":" + number(node->getDouble()); break;
        case OdResBuf::Storage::String: text += L":" + std::wstring(node->getString().c_str()); break;
        case OdResBuf::Storage::Point:
        {
            const double* c = node->coords();
            text += L":" + number(c[0]) + L"," + number(c[1]) + L"," + number(c[2]);
            break;
        }
        default: break;
        }
    }
    return text;
}

TEST_F(Lisp, WantedResultComesBackAsResultBuffers)
{
    const Case cases[] = {
        {L"(+ 1 2)", L"5003:3"},
        {L"(+ 1 99999)", L"5010:100000"},
        {L"-32768", L"5003:-32768"},
        {L"2.5", L"5001:2.5"},
        {L"\"s\"", L"5005:s"},
        {L"nil", L"5019"},
        {L"T", L"5021"},
        {L"'abc", L"5005:ABC"},
        {L"'(1 2 3)", L"5009:1,2,3"},
        {L"'(1 2.5)", L"5002:1,2.5,0"},
        {L"'(1 (2 3) \"a\")", L"5016 5003:1 5002:2,3,0 5005:a 5017"},
        {L"'(1 . 2)", L"5016 5003:1 5018 5003:2 5017"},
        {L"'(1 2 3 4)", L"5016 5003:1 5003:2 5003:3 5003:4 5017"},
        {L"'(\"a\" 2)", L"5016 5005:a 5003:2 5017"},
    };
    for (const Case& c : cases)
    {
        api.output.clear();
        OdResBufPtr result;
        EXPECT_EQ(engine->Evaluate(CTqString(c.expression), result, true), 0) << c.expression;
        EXPECT_EQ(describe(result), c.output) << c.expression;
        EXPECT_EQ(api.output, L"") << "nothing echoed for " << c.expression;
    }
    OdResBufPtr result = OdResBuf::newRb(5003, 1);
    EXPECT_EQ(engine->Evaluate(CTqString("(car 1)"), result, true), 65516);
    EXPECT_TRUE(result.isNull());
}

TEST_F(Lisp, RunawayRecursionAndHugeInputAreErrors)
{
    EXPECT_EQ(run(L"(defun cnt (n) (if (= n 0) 0 (1+ (cnt (1- n))))) (cnt 300)"), L"300\n");
    EXPECT_EQ(run(L"(defun inf (n) (inf (1+ n))) (inf 0)", 65516),
              L"; error: internal stack limit reached\n");
    // The engine is still usable afterwards.
    EXPECT_EQ(run(L"(cnt 10)"), L"10\n");

    EXPECT_EQ(run(std::wstring(200000, L'(') + std::wstring(200000, L')'), 65516),
              L"; error: internal stack limit reached\n");
    EXPECT_EQ(run(std::wstring(200000, L'\'') + L"x", 65516), L"; error: internal stack limit reached\n");

    // A deep structure built at run time: printing it fails, freeing it does not crash.
    EXPECT_EQ(run(L"(setq d nil) (repeat 100000 (setq d (list d))) 1"), L"1\n");
    EXPECT_EQ(run(L"d", 65516), L"; error: internal stack limit reached\n");
    EXPECT_EQ(run(L"(setq d nil)"), L"nil\n");

    std::wstring longList = L"(length '(";
    for (int i = 0; i < 200000; ++i)
        longList += L"1 ";
    EXPECT_EQ(run(longList + L"))"), L"200000\n");
    EXPECT_EQ(run(L"(strlen \"" + std::wstring(1000000, L'x') + L"\")"), L"1000000\n");
    EXPECT_EQ(run(L"(setq big (reverse '(" + std::wstring(100000, L'a') + L" 1 2)))"),
              L"(2 1 " + std::wstring(100000, L'A') + L")\n");
}

TEST_F(Lisp, WithoutKernelOutputGoesNowhere)
{
    engine->Attach(nullptr);
    OdSmartPtr<OdResBuf> result;
    EXPECT_EQ(engine->Evaluate(CTqString("(princ 1) (command \"X\") (getvar \"A\")"), result, true), 0);
    EXPECT_EQ(describe(result), L"5019");
    EXPECT_EQ(engine->Evaluate(CTqString("(defun c:x () 1) (car 1)"), result, false), 65516);
    EXPECT_EQ(api.output, L"");
    EXPECT_TRUE(api.commands.empty());
    EXPECT_TRUE(kernel.registered.empty());
}

TEST_F(Lisp, EnginesShareNoState)
{
    CTqLISP* second = CreateTqLISP();
    FakeApi otherApi;
    FakeKernel otherKernel(&otherApi);
    second->Attach(&otherKernel);
    run(L"(defun f () 1) (setq shared 5)");
    engine->RunStartup();
    EXPECT_FALSE(second->IsStarted());

    OdSmartPtr<OdResBuf> result;
    EXPECT_EQ(second->Evaluate(CTqString("(f)"), result, false), 65516);
    EXPECT_EQ(second->Evaluate(CTqString("shared"), result, false), 0);
    EXPECT_EQ(otherApi.output, L"; error: no function definition: F\nnil\n");
    DeleteTqLISP(second);
}

TEST_F(Lisp, RecorderIsOnePerProcess)
{
    CTqCIPRecorder* recorder = GetUnknownCommandRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(GetUnknownCommandRecorder(), recorder);
}

} // namespace

// The add-on side of the engine: applications with their callbacks, functions that
// add-ons registered (their arguments and return values as interface lists), symbol
// values and invocations from outside.
namespace
{
CTqLISP* g_lispAppsEngine = nullptr;
CTqAPI* g_lispAppsApi = nullptr;
std::vector<Strings> g_lispAppsSeen; // the arguments each call saw, node by node

Strings lispAppsDescribe(const ksx_resbufW* list)
{
    Strings nodes;
    for (; list != nullptr; list = list->rbnext)
        nodes.push_back(describe(*list));
    return nodes;
}

// Hands its arguments back as its value.
int lispAppsEcho()
{
    ksx_resbufW* args = g_lispAppsEngine->GetArguments();
    g_lispAppsSeen.push_back(lispAppsDescribe(args));
    // One value only: several arguments come back as the first.
    g_lispAppsEngine->SetReturnResBuf(args);
    // The argument list is the caller's; the engine keeps a copy of the value.
    g_lispAppsApi->ksx_relrbW(args);
    return 5100;
}

// Sets no value.
int lispAppsQuiet()
{
    return 5100;
}

int lispAppsThrows()
{
    throw std::runtime_error("add-on failure");
}

void lispAppsWideNotify(int, const ksx_resbufW*) {}
void lispAppsNarrowNotify(int, const ksx_resbufA*) {}
} // namespace

TEST_F(Lisp, RegisteredFunctionsSeeTheirArgumentsAndReturnTheirValue)
{
    g_lispAppsEngine = engine;
    g_lispAppsApi = &api;
    g_lispAppsSeen.clear();
    ASSERT_EQ(engine->RegFunc(L"tqecho", lispAppsEcho), 5100);
    ASSERT_EQ(engine->RegFunc(L"TQQUIET", lispAppsQuiet), 5100);

    expectOutputs([this](const std::wstring& text) { return run(text); },
                  {
                      {L"(tqecho 7)", L"7\n"},
                      {L"(tqecho \"a\" 2)", L"\"a\"\n"},
                      {L"(tqecho '(1 \"b\" (2 . 3.5)))", L"(1 \"b\" (2 . 3.5))\n"},
                      {L"(tqecho '(1 2 3))", L"(1.0 2.0 3.0)\n"},
                      {L"(tqecho 100000)", L"100000\n"},
                      {L"(tqquiet 1)", L"nil\n"},
                  });
    ASSERT_EQ(g_lispAppsSeen.size(), 5u);
    EXPECT_EQ(g_lispAppsSeen[1], (Strings{L"5005:a", L"5003:2"}));
    EXPECT_EQ(g_lispAppsSeen[2], (Strings{L"5016", L"5003:1", L"5005:b", L"5016", L"5003:2", L"5018",
                                          L"5001:3.5", L"5017", L"5017"}));
    EXPECT_EQ(g_lispAppsSeen[3], (Strings{L"5009:1,2,3"}));
    EXPECT_EQ(g_lispAppsSeen[4], (Strings{L"5010:100000"}));

    // Outside a call there are no arguments and no value to set.
    EXPECT_EQ(engine->GetArguments(), nullptr);
    ksx_resbufW* nil = api.ksx_newrbW(5019);
    EXPECT_EQ(engine->SetReturnResBuf(nil), -5001);
    api.ksx_relrbW(nil);

    // C:NAME is also a command of the document; unregistering takes both away.
    ASSERT_EQ(engine->RegFunc(L"c:tqcmd", lispAppsQuiet), 5100);
    EXPECT_EQ(kernel.registered, (Strings{L"TQCMD/0"}));
    run(L"(setq kept tqecho)");
    EXPECT_EQ(engine->UnregFunc(L"tqecho"), 5100);
    EXPECT_EQ(run(L"(tqecho 1)", 65516), L"; error: no function definition: TQECHO\n");
    // A value that still holds the function fails when called; registered again, it works.
    EXPECT_EQ(run(L"(kept 1)", 65516), L"; error: no function definition: TQECHO\n");
    ASSERT_EQ(engine->RegFunc(L"tqecho", lispAppsEcho), 5100);
    EXPECT_EQ(run(L"(kept 4)"), L"4\n");
    ASSERT_EQ(engine->UnregFunc(L"tqecho"), 5100);
    EXPECT_EQ(engine->UnregFunc(L"TQECHO"), -5001);
    // A symbol given another value since keeps it.
    run(L"(setq tqquiet 5)");
    EXPECT_EQ(engine->UnregFunc(L"tqquiet"), 5100);
    EXPECT_EQ(run(L"tqquiet"), L"5\n");

    // An add-on's exception is an error of the evaluation.
    ASSERT_EQ(engine->RegFunc(L"tqthrows", lispAppsThrows), 5100);
    EXPECT_EQ(run(L"(tqthrows)", 65516), L"; error: exception in TQTHROWS\n");

    EXPECT_EQ(engine->RegFunc(L"", lispAppsQuiet), -5001);
    EXPECT_EQ(engine->RegFunc(L"x", nullptr), -5001);
}

TEST_F(Lisp, SymbolsAndInvocationsFromOutside)
{
    run(L"(setq tqlist '(1 \"x\") tqtrue T)");
    struct SymbolCase
    {
        const wchar_t* name;
        Strings nodes;
    };
    for (const SymbolCase& c : {SymbolCase{L"tqlist", {L"5016", L"5003:1", L"5005:x", L"5017"}},
                                SymbolCase{L"TQTRUE", {L"5021"}}, SymbolCase{L"unbound", {L"5019"}}})
    {
        ksx_resbufW* value = nullptr;
        EXPECT_EQ(engine->GetSym(c.name, &value), 5100);
        EXPECT_EQ(lispAppsDescribe(value), c.nodes) << std::string(c.name, c.name + wcslen(c.name));
        api.ksx_relrbW(value);
    }

    ksx_resbufW* value = api.ksx_newrbW(5003);
    value->resval.rint = 42;
    EXPECT_EQ(engine->SetSym(L"tqset", value), 5100);
    EXPECT_EQ(run(L"tqset"), L"42\n");
    EXPECT_EQ(engine->SetSym(L"tqset", nullptr), 5100);
    EXPECT_EQ(run(L"tqset"), L"nil\n");
    EXPECT_EQ(engine->SetSym(L"", value), -5001);
    // A list end with no beginning has no value.
    value->restype = 5017;
    EXPECT_EQ(engine->SetSym(L"tqset", value), -5001);
    api.ksx_relrbW(value);

    // (strcat "a" "b") and (+ 1 2) from a list whose head names the function.
    ksx_resbufW* call = api.ksx_newrbW(5005);
    call->resval.rstring = new wchar_t[7]{L's', L't', L'r', L'c', L'a', L't', 0};
    ++api.liveTexts;
    ksx_resbufW* first = call->rbnext = api.ksx_newrbW(5005);
    first->resval.rstring = new wchar_t[2]{L'a', 0};
    ++api.liveTexts;
    ksx_resbufW* second = first->rbnext = api.ksx_newrbW(5005);
    second->resval.rstring = new wchar_t[2]{L'b', 0};
    ++api.liveTexts;
    ksx_resbufW* result = nullptr;
    EXPECT_EQ(engine->Invoke(call, &result), 5100);
    EXPECT_EQ(lispAppsDescribe(result), (Strings{L"5005:ab"}));
    api.ksx_relrbW(result);

    // A failing call reports on the command line; a name that is no function fails quietly.
    delete[] second->resval.rstring;
    --api.liveTexts;
    second->restype = 5003;
    second->resval.rint = 1;
    api.output.clear();
    EXPECT_EQ(engine->Invoke(call, &result), -5001);
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(api.output.find(L"bad argument type"), std::wstring::npos);
    delete[] call->resval.rstring;
    call->resval.rstring = new wchar_t[6]{L'n', L'o', L'n', L'e', L'x', 0};
    EXPECT_EQ(engine->Invoke(call, &result), -5001);
    EXPECT_EQ(engine->Invoke(nullptr, &result), -5001);
    api.ksx_relrbW(call);
}

TEST_F(Lisp, ApplicationsAndTheirCallbacks)
{
    EXPECT_EQ(engine->Loaded(), nullptr);
    ksx_resbufW* info = reinterpret_cast<ksx_resbufW*>(0x10);
    EXPECT_EQ(engine->GetKSXDllInfo(&info), 5100);
    EXPECT_EQ(info, nullptr);

    EXPECT_EQ(engine->Register(L"first", L"/apps/first"), 5100);
    EXPECT_EQ(engine->Register(L"second", L"notifyw", reinterpret_cast<unsigned long>(&lispAppsWideNotify)),
              5100);
    EXPECT_EQ(engine->Register(L"FIRST", L"NOTIFY", reinterpret_cast<unsigned long>(&lispAppsNarrowNotify)),
              5100);
    EXPECT_EQ(engine->Register(L"first", L"other", 1), -5001);
    EXPECT_EQ(engine->Register(L"", L"/x"), -5001);

    ksx_resbufW* names = engine->Loaded();
    EXPECT_EQ(lispAppsDescribe(names), (Strings{L"5005:FIRST", L"5005:SECOND"}));
    api.ksx_relrbW(names);

    ASSERT_EQ(engine->GetKSXDllInfo(&info), 5100);
    ASSERT_EQ(lispAppsDescribe(info), (Strings{L"5005:FIRST", L"5006", L"5005:SECOND", L"5006"}));
    EXPECT_EQ(info->rbnext->resval.rlname[0], reinterpret_cast<unsigned long>(&lispAppsNarrowNotify));
    EXPECT_EQ(info->rbnext->resval.rlname[1], 0u);
    const ksx_resbufW* secondPair = info->rbnext->rbnext->rbnext;
    EXPECT_EQ(secondPair->resval.rlname[0], 0u);
    EXPECT_EQ(secondPair->resval.rlname[1], reinterpret_cast<unsigned long>(&lispAppsWideNotify));
    api.ksx_relrbW(info);
    EXPECT_EQ(engine->GetKSXDllInfo(nullptr), -5001);

    // The engine keeps no selection sets; an application it never opened is not unloaded.
    EXPECT_EQ(engine->ClearSS(0), 5100);
    EXPECT_EQ(engine->UnloadApp(L"/apps/first"), -5001);
}
