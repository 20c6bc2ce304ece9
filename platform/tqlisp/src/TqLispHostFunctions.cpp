#include "TqLispHostFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispLanguageFunctions.h"
#include "TqLispPrinter.h"

#include <Tq/CTqAPI.h>

#include <TqLISP/CTqLISPKernel.h>

#include <algorithm>
#include <cwctype>

namespace
{
using LispHostFunctionsValue = CTqLispValue;
using LispHostFunctionsArgs = CTqLispValue::Args;

constexpr int kNormal = 5100;
constexpr int kCancel = -5002;
constexpr std::size_t kPathRoom = 260;

// What (princ) with no argument returns: a symbol without a name, which prints as
// nothing, so that a function can end quietly.
LispHostFunctionsValue quietSymbol()
{
    return LispHostFunctionsValue::symbol(std::wstring());
}

// The output of princ, prin1 and print: the open file of the second argument, or the
// command line.
const LispHostFunctionsValue& outputOf(const LispHostFunctionsArgs& args)
{
    static const LispHostFunctionsValue commandLine{};
    return args.size() > 1 ? args[1] : commandLine;
}

LispHostFunctionsValue princ(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    if (args.empty())
        return quietSymbol();
    // A string is printed as it is: no copy of a text that may be megabytes long.
    if (args[0].type() == LispHostFunctionsValue::Type::String)
        CTqLispLanguageFunctions::print(lisp, outputOf(args), args[0].text());
    else
        CTqLispLanguageFunctions::print(lisp, outputOf(args), CTqLispPrinter::princ(args[0]));
    return args[0];
}

LispHostFunctionsValue prin1(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    if (args.empty())
        return quietSymbol();
    CTqLispLanguageFunctions::print(lisp, outputOf(args), CTqLispPrinter::prin1(args[0]));
    return args[0];
}

LispHostFunctionsValue print(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    if (args.empty())
        return quietSymbol();
    std::wstring text = L"\n";
    if (args[0].type() == LispHostFunctionsValue::Type::String)
        text.reserve(args[0].text().size() + 4);
    CTqLispPrinter::prin1To(args[0], text);
    text += L' ';
    CTqLispLanguageFunctions::print(lisp, outputOf(args), text);
    return args[0];
}

LispHostFunctionsValue prompt(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    lisp.write(args[0].str());
    return LispHostFunctionsValue();
}

LispHostFunctionsValue terpri(CTqLispEvaluator& lisp, const LispHostFunctionsArgs&)
{
    lisp.write(L"\n");
    return LispHostFunctionsValue();
}

// A variable's name, given as a string or as a symbol ('CLAYER).
const std::wstring& variableName(const LispHostFunctionsValue& name)
{
    if (name.type() != LispHostFunctionsValue::Type::String &&
        name.type() != LispHostFunctionsValue::Type::Symbol)
        throw CTqLispError::badArgument(L"(or stringp symbolp)", name);
    return name.text();
}

// The colour variables programs read as text and set from it.
constexpr const wchar_t* kLispHostFunctionsColourVariables[] = {L"CECOLOR"};

bool isColourVariable(const std::wstring& name)
{
    for (const wchar_t* colour : kLispHostFunctionsColourVariables)
    {
        const std::wstring known(colour);
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(),
                       [](wchar_t a, wchar_t b) { return std::towupper(a) == b; }))
            return true;
    }
    return false;
}

// A colour as the interface reads it, in the text setvar takes back: BYLAYER (256),
// BYBLOCK (0), the colour number, or RGB:r,g,b for a true colour (its packed value).
std::wstring colourText(const ksx_resbufW& colour)
{
    constexpr int kByLayer = 256;
    constexpr int kByBlock = 0;
    if (colour.restype == 5010)
    {
        const auto packed = static_cast<unsigned>(colour.resval.rlong);
        return L"RGB:" + std::to_wstring((packed >> 16) & 0xFF) + L"," +
               std::to_wstring((packed >> 8) & 0xFF) + L"," + std::to_wstring(packed & 0xFF);
    }
    if (colour.resval.rint == kByLayer)
        return L"BYLAYER";
    if (colour.resval.rint == kByBlock)
        return L"BYBLOCK";
    return std::to_wstring(colour.resval.rint);
}

LispHostFunctionsValue getVariable(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    return CTqLispHostFunctions::variable(lisp, variableName(args[0]));
}

LispHostFunctionsValue setVariable(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    const std::wstring& name = variableName(args[0]);
    int status = -5001;
    if (CTqAPI* api = lisp.api())
    {
        CTqLispKsxChain value(*api);
        value.append(args[1], CTqLispKsxChain::Use::Variable);
        status = api->ksx_setvarW(name.c_str(), value.head());
    }
    if (status != kNormal)
        throw CTqLispError(L"variable setting rejected: " + CTqLispPrinter::prin1(args[0]) + L" " +
                           CTqLispPrinter::prin1(args[1]));
    return args[1];
}

// Sends the tokens; a command that they leave waiting at a prompt goes on with the
// next call's tokens. A cancel that the program did not ask for ends the evaluation,
// and so does a CLOSE of the document it runs in.
void sendCommandTokens(CTqLispEvaluator& lisp, CTqAPI& api, const CTqLispKsxChain& tokens,
                       bool cancelAsked)
{
    const bool cancelled = api.ksx_cmdW(tokens.head()) == kCancel && !cancelAsked;
    if (cancelled || (lisp.kernel() != nullptr && lisp.kernel()->IsDocumentClosed()))
        throw CTqLispError::cancel();
}

LispHostFunctionsValue command(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    // No arguments send an empty list, which the document takes as a cancel: the way
    // a program ends a command it left waiting.
    CTqLispKsxChain tokens(*api);
    for (const LispHostFunctionsValue& arg : args)
        tokens.append(arg, CTqLispKsxChain::Use::Command);
    sendCommandTokens(lisp, *api, tokens, args.empty());
    return LispHostFunctionsValue();
}

// (vl-cmdf ...): command with every argument checked before anything is sent; nil,
// and nothing sent, when one cannot be a command's input.
LispHostFunctionsValue commandChecked(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    CTqLispKsxChain tokens(*api);
    for (const LispHostFunctionsValue& arg : args)
    {
        try
        {
            tokens.append(arg, CTqLispKsxChain::Use::Command);
        }
        catch (const CTqLispError&)
        {
            return LispHostFunctionsValue();
        }
    }
    sendCommandTokens(lisp, *api, tokens, args.empty());
    return LispHostFunctionsValue::t();
}

LispHostFunctionsValue menuCommand(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    // The answer's text where the menu command gives one, T for any other success,
    // nil for a failure.
    // The form's letter ("M=", "G", "P", "I=") is read in either case, as programs
    // write "m=$(edtime,...)" as often as "M=".
    std::wstring text = args[0].str();
    if (!text.empty())
        text[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[0])));
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    ksx_resbufW* reply = nullptr;
    const int result = api->ksx_menucmdreplyW(text.c_str(), &reply);
    CTqLispKsxChain owned(*api, reply);
    if (result == kNormal && reply != nullptr && reply->restype == 5005)
        return LispHostFunctionsValue::string(reply->resval.rstring != nullptr ? reply->resval.rstring : L"");
    return LispHostFunctionsValue::boolean(result == kNormal || result == 5000);
}

// (menugroup name): the loaded customisation group's name, nil when none of that
// name is loaded.
LispHostFunctionsValue menuGroup(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    const std::wstring& name = args[0].str();
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    ksx_resbufW* reply = nullptr;
    const int result = api->ksx_menugroupW(name.c_str(), &reply);
    CTqLispKsxChain owned(*api, reply);
    if (result != kNormal || reply == nullptr || reply->restype != 5005)
        return LispHostFunctionsValue();
    return LispHostFunctionsValue::string(reply->resval.rstring != nullptr ? reply->resval.rstring : L"");
}

// The full path of a LISP file found by the program's file search; a name without
// a suffix is looked for with ".lsp" first. Empty when not found.
std::wstring findLispFile(CTqAPI* api, const std::wstring& name)
{
    if (api == nullptr || name.empty())
        return std::wstring();
    const std::size_t base = name.find_last_of(L"/\\");
    const bool hasSuffix = name.find(L'.', base == std::wstring::npos ? 0 : base + 1) != std::wstring::npos;
    for (const std::wstring& candidate : hasSuffix ? std::vector<std::wstring>{name}
                                                   : std::vector<std::wstring>{name + L".lsp", name})
    {
        wchar_t path[kPathRoom] = {};
        if (api->ksx_findfileW(candidate.c_str(), path) == kNormal)
        {
            path[kPathRoom - 1] = L'\0';
            return path;
        }
    }
    return std::wstring();
}

LispHostFunctionsValue load(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    const std::wstring& name = args[0].str();
    const std::wstring path = findLispFile(lisp.api(), name);
    std::wstring text;
    if (path.empty() || !CTqLispEvaluator::readFile(path, text))
    {
        // (load name onfailure): what to give back instead of the error; a function
        // given there is called.
        if (args.size() < 2)
            throw CTqLispError::loadFailed(name);
        const LispHostFunctionsValue fallback = lisp.function(args[1]);
        return fallback.isNil() || args[1].type() == LispHostFunctionsValue::Type::Symbol ? args[1]
                                                                                         : lisp.call(fallback, {});
    }
    return lisp.evaluateFile(text, path);
}

// (grread [track [flags]]): one key, pick or (with track) pointer movement as
// (type value); nil when it fails.
LispHostFunctionsValue graphicsRead(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    const bool track = !args.empty() && !args[0].isNil();
    const int flags = args.size() > 1 ? args[1].fixnum() : 0;
    CTqLispKsxChain result(*api);
    ksx_resbufW* node = result.add(5000);
    int type = 0;
    const int status = api->ksx_grreadW(flags, &type, node, track);
    if (status == kCancel)
        throw CTqLispError::cancel();
    if (status != kNormal)
        return LispHostFunctionsValue();
    return LispHostFunctionsValue::list(
        {LispHostFunctionsValue::integer(type), CTqLispKsxChain::toValue(*node)});
}

// (getgeneral [prompt [flags]]): one keyword, number, point or text; the answer's
// records as a list whose first item tells the kind; nil when none was built.
LispHostFunctionsValue generalInput(CTqLispEvaluator& lisp, const LispHostFunctionsArgs& args)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    const std::wstring prompt = args.empty() || args[0].isNil() ? std::wstring() : args[0].str();
    const int flags = args.size() > 1 ? args[1].fixnum() : 0;
    ksx_resbufW* answer = api->ksx_inputW(prompt.c_str(), flags);
    LispHostFunctionsArgs items;
    for (const ksx_resbufW* node = answer; node != nullptr; node = node->rbnext)
        items.push_back(CTqLispKsxChain::toValue(*node));
    if (answer != nullptr)
        api->ksx_relrbW(answer);
    return LispHostFunctionsValue::list(items);
}

const CTqLispValue::Builtin kLispHostFunctionsFunctions[] = {
    {L"GRREAD", graphicsRead, 0, 2},
    {L"GETGENERAL", generalInput, 0, 2},
    {L"PRINC", princ, 0, 2},
    {L"PRIN1", prin1, 0, 2},
    {L"PRINT", print, 0, 2},
    {L"PROMPT", prompt, 1, 1},
    {L"TERPRI", terpri, 0, 0},
    {L"GETVAR", getVariable, 1, 1},
    {L"SETVAR", setVariable, 2, 2},
    {L"COMMAND", command, 0, -1},
    {L"COMMAND-S", command, 0, -1},
    {L"VL-CMDF", commandChecked, 0, -1},
    {L"MENUCMD", menuCommand, 1, 1},
    {L"MENUGROUP", menuGroup, 1, 1},
    {L"LOAD", load, 1, 2},
};
} // namespace

void CTqLispHostFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispHostFunctionsFunctions);
}

CTqLispValue CTqLispHostFunctions::variable(CTqLispEvaluator& lisp, const std::wstring& name)
{
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispHostFunctionsValue();
    CTqLispKsxChain result(*api);
    ksx_resbufW* node = result.add(5000);
    if (api->ksx_getvarW(name.c_str(), node) != kNormal)
        return LispHostFunctionsValue();
    if (isColourVariable(name))
        return LispHostFunctionsValue::string(colourText(*node));
    return CTqLispKsxChain::toValue(*node);
}
