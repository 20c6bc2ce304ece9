#include "TqLispUserInputFunctions.h"

#include "TqLispError.h"
#include "TqLispPoint.h"
#include "TqLispEvaluator.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>
#include <Tq/ksx_resbuf.h>

#include <cwchar>
#include <limits>
#include <string>
#include <vector>

namespace
{
using LispUserInputValue = CTqLispValue;
using LispUserInputArgs = CTqLispValue::Args;

// Room first given for a typed text or keyword; a longer answer is read whole again.
constexpr int kLispInputTextRoom = 4096;
constexpr int kLispInputPathRoom = 260;
// A searched path (getfiled flag 8) is written into storage the result node holds.
constexpr int kLispInputSearchedRoom = 516;

// The keyword typed at the last prompt.
LispUserInputValue lispInputKeyword(CTqAPI& api)
{
    const std::optional<std::wstring> typed = CTqLispUserInputFunctions::typedText(api);
    return typed ? LispUserInputValue::string(*typed) : LispUserInputValue();
}

// A text answer as the interface gave it in a buffer of kLispInputTextRoom; one that
// filled the buffer was cut, and the whole text typed is taken instead.
LispUserInputValue lispInputWholeText(CTqAPI& api, const std::vector<wchar_t>& answer)
{
    const std::wstring given(answer.data());
    if (given.size() + 1 < answer.size())
        return LispUserInputValue::string(given);
    const std::optional<std::wstring> typed = CTqLispUserInputFunctions::typedText(api);
    return LispUserInputValue::string(typed && typed->starts_with(given) ? *typed : given);
}

// What a prompt's result code makes of its value: the value, the keyword typed, or nil
// for Enter and errors; a cancel stops the whole evaluation.
LispUserInputValue lispInputOutcome(CTqAPI& api, int status, const LispUserInputValue& value)
{
    lispStopWhenCancelled(status);
    if (status == kLispKeyword)
        return lispInputKeyword(api);
    return status == kLispOk ? value : LispUserInputValue();
}

// The optional base point and message of (getpoint [pt] [msg]) and its kin.
struct LispInputPointArgs
{
    double base[3] = {0, 0, 0};
    bool withBase = false;
    std::wstring message;
};

LispInputPointArgs lispInputPointArgs(const LispUserInputArgs& args)
{
    LispInputPointArgs read;
    for (const LispUserInputValue& arg : args)
    {
        if (arg.type() == LispUserInputValue::Type::String)
            read.message = arg.str();
        else if (!arg.isNil() && !read.withBase)
        {
            TqLispReadPoint(arg, read.base);
            read.withBase = true;
        }
        else if (!arg.isNil())
            throw CTqLispError::badArgument(L"stringp", arg);
    }
    return read;
}

std::wstring lispInputMessage(const LispUserInputArgs& args, std::size_t index)
{
    return index < args.size() && !args[index].isNil() ? args[index].str() : std::wstring();
}

// (initget [bits] [keywords])
LispUserInputValue lispInputInitget(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    int bits = 0;
    std::wstring keywords;
    for (const LispUserInputValue& arg : args)
    {
        if (arg.type() == LispUserInputValue::Type::Integer)
            bits = arg.integerValue();
        else if (!arg.isNil())
            keywords = arg.str();
    }
    if (CTqAPI* api = lisp.api())
    {
        api->ksx_initgetW(bits, keywords.c_str());
        lisp.setInitgetGiven();
    }
    return LispUserInputValue();
}

LispUserInputValue lispInputGetpoint(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const LispInputPointArgs read = lispInputPointArgs(args);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    double point[3] = {0, 0, 0};
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = api->ksx_getpointW(read.withBase ? read.base : nullptr, read.message.c_str(), point);
    return lispInputOutcome(*api, status, TqLispPointValue(point));
}

// (getcorner pt [msg]): the first corner is required.
LispUserInputValue lispInputGetcorner(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    double base[3] = {0, 0, 0};
    TqLispReadPoint(args[0], base);
    const std::wstring message = lispInputMessage(args, 1);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    double point[3] = {0, 0, 0};
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = api->ksx_getcornerW(base, message.c_str(), point);
    return lispInputOutcome(*api, status, TqLispPointValue(point));
}

// getdist, getangle and getorient: the same arguments, a real back.
template <int (CTqAPI::*Prompt)(const double*, const wchar_t*, double*)>
LispUserInputValue lispInputMeasure(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const LispInputPointArgs read = lispInputPointArgs(args);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    double value = 0.0;
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = (api->*Prompt)(read.withBase ? read.base : nullptr, read.message.c_str(), &value);
    return lispInputOutcome(*api, status, LispUserInputValue::real(value));
}

LispUserInputValue lispInputGetint(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring message = lispInputMessage(args, 0);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    int value = 0;
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = api->ksx_getintW(message.c_str(), &value);
    return lispInputOutcome(*api, status, LispUserInputValue::integer(value));
}

LispUserInputValue lispInputGetreal(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring message = lispInputMessage(args, 0);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    double value = 0.0;
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = api->ksx_getrealW(message.c_str(), &value);
    return lispInputOutcome(*api, status, LispUserInputValue::real(value));
}

// (getstring [cr] [msg]): a non-nil first argument of two allows blanks in the answer.
LispUserInputValue lispInputGetstring(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const bool twoArgs = args.size() == 2;
    const bool spaces = twoArgs && !args[0].isNil();
    const std::wstring message = lispInputMessage(args, twoArgs ? 1 : 0);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    std::vector<wchar_t> text(kLispInputTextRoom, 0);
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = api->ksx_getstringW(spaces ? 1 : 0, message.c_str(), text.data(), kLispInputTextRoom);
    return lispInputOutcome(*api, status, lispInputWholeText(*api, text));
}

LispUserInputValue lispInputGetkword(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring message = lispInputMessage(args, 0);
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    std::vector<wchar_t> keyword(kLispInputTextRoom, 0);
    CTqLispUserInputFunctions::ownInitget(lisp, *api);
    const int status = api->ksx_getkwordW(message.c_str(), keyword.data(), kLispInputTextRoom);
    return lispInputOutcome(*api, status, lispInputWholeText(*api, keyword));
}

LispUserInputValue lispInputAlert(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring& text = args[0].str();
    if (CTqAPI* api = lisp.api())
        api->ksx_alertW(text.c_str());
    return LispUserInputValue();
}

// (getfiled title default extensions flags): the chosen path, nil when none was chosen.
LispUserInputValue lispInputGetfiled(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring& title = args[0].str();
    const std::wstring& defaultName = args[1].str();
    const std::wstring& extensions = args[2].str();
    const int flags = args[3].fixnum();
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    std::vector<wchar_t> room(kLispInputSearchedRoom, 0);
    ksx_resbufW result{};
    result.resval.rstring = (flags & 8) != 0 ? room.data() : nullptr;
    const int status = api->ksx_getfiledW(title.c_str(), defaultName.c_str(), extensions.c_str(), flags, &result);
    if (status != kLispOk || result.restype != kLispString)
        return LispUserInputValue();
    const LispUserInputValue path = LispUserInputValue::string(result.resval.rstring != nullptr ? result.resval.rstring : L"");
    if ((flags & 8) == 0)
        api->ksx_strfreeW(result.resval.rstring);
    return path;
}

LispUserInputValue lispInputFindfile(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring& name = args[0].str();
    CTqAPI* api = lisp.api();
    if (api == nullptr)
        return LispUserInputValue();
    wchar_t path[kLispInputPathRoom] = {};
    if (api->ksx_findfileW(name.c_str(), path) != kLispOk)
        return LispUserInputValue();
    return LispUserInputValue::string(path);
}

LispUserInputValue lispInputWcmatch(CTqLispEvaluator& lisp, const LispUserInputArgs& args)
{
    const std::wstring& text = args[0].str();
    const std::wstring& pattern = args[1].str();
    CTqAPI* api = lisp.api();
    return LispUserInputValue::boolean(api != nullptr &&
                                       api->ksx_wcmatchW(text.c_str(), pattern.c_str()) == kLispOk);
}

const CTqLispValue::Builtin kLispUserInputFunctions[] = {
    {L"INITGET", lispInputInitget, 0, 2},
    {L"GETPOINT", lispInputGetpoint, 0, 2},
    {L"GETCORNER", lispInputGetcorner, 1, 2},
    {L"GETDIST", lispInputMeasure<&CTqAPI::ksx_getdistW>, 0, 2},
    {L"GETANGLE", lispInputMeasure<&CTqAPI::ksx_getangleW>, 0, 2},
    {L"GETORIENT", lispInputMeasure<&CTqAPI::ksx_getorientW>, 0, 2},
    {L"GETINT", lispInputGetint, 0, 1},
    {L"GETREAL", lispInputGetreal, 0, 1},
    {L"GETSTRING", lispInputGetstring, 0, 2},
    {L"GETKWORD", lispInputGetkword, 0, 1},
    {L"ALERT", lispInputAlert, 1, 1},
    {L"GETFILED", lispInputGetfiled, 4, 4},
    {L"FINDFILE", lispInputFindfile, 1, 1},
    {L"WCMATCH", lispInputWcmatch, 2, 2},
};
} // namespace

std::optional<std::wstring> CTqLispUserInputFunctions::typedText(CTqAPI& api)
{
    // The interface cuts a text to its buffer: a text that fills it is asked for again
    // with twice the room.
    for (std::size_t room = kLispInputTextRoom;; room *= 2)
    {
        std::vector<wchar_t> typed(room, 0);
        if (api.ksx_getinputW(typed.data(), int(room)) != kLispOk)
            return std::nullopt;
        const std::size_t length = std::wcslen(typed.data());
        if (length + 1 < room || room > std::size_t(std::numeric_limits<int>::max() / 2))
            return std::wstring(typed.data(), length);
    }
}

void CTqLispUserInputFunctions::ownInitget(CTqLispEvaluator& lisp, CTqAPI& api)
{
    if (!lisp.takeInitgetGiven())
        api.ksx_initgetW(0, L"");
}

void CTqLispUserInputFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispUserInputFunctions);
}
