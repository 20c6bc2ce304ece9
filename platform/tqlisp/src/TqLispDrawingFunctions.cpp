#include "TqLispDrawingFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxChain.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

#include <string>

namespace
{
using LispDrawingValue = CTqLispValue;
using LispDrawingArgs = CTqLispValue::Args;

// The text of an optional argument; nil and a missing one give "".
std::wstring lispDrawingText(const LispDrawingArgs& args, std::size_t at)
{
    return args.size() > at && !args[at].isNil() ? args[at].str() : std::wstring();
}

int lispDrawingInteger(const LispDrawingArgs& args, std::size_t at)
{
    return args.size() > at && !args[at].isNil() ? args[at].fixnum() : 0;
}

// T when the interface call answered kLispOk; nil, without calling, when there is no
// drawing.
template <class Call> LispDrawingValue lispDrawingAnswer(CTqLispEvaluator& lisp, Call call)
{
    CTqAPI* api = lisp.api();
    return lispTrueWhenOk(api != nullptr ? call(*api) : -1);
}

// (qvxnew [name [template]]) and (qvxrnew ...).
template <int (CTqAPI::*Make)(const wchar_t*, const wchar_t*)>
LispDrawingValue lispDrawingNew(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const std::wstring name = lispDrawingText(args, 0);
    const std::wstring templateName = lispDrawingText(args, 1);
    return lispDrawingAnswer(lisp, [&](CTqAPI& api)
                             { return (api.*Make)(name.c_str(), templateName.c_str()); });
}

// (qvxopen file [mode]) and (qvxropen ...).
template <int (CTqAPI::*Open)(const wchar_t*, int)>
LispDrawingValue lispDrawingOpen(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const std::wstring& file = args[0].str();
    return lispDrawingAnswer(lisp, [&](CTqAPI& api)
                             { return (api.*Open)(file.c_str(), lispDrawingInteger(args, 1)); });
}

LispDrawingValue lispDrawingSave(CTqLispEvaluator& lisp, const LispDrawingArgs&)
{
    return lispDrawingAnswer(lisp, [](CTqAPI& api) { return api.ksx_qvxsave(); });
}

LispDrawingValue lispDrawingSaveAs(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const std::wstring& file = args[0].str();
    return lispDrawingAnswer(lisp, [&](CTqAPI& api) { return api.ksx_qvxsaveasW(file.c_str()); });
}

LispDrawingValue lispDrawingClose(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    return lispDrawingAnswer(lisp, [&](CTqAPI& api)
                             { return api.ksx_qvxclose(lispDrawingInteger(args, 0)); });
}

// Identity lists, two nodes each, as ((number path) ...).
LispDrawingValue lispDrawingIdentities(CTqAPI& api, ksx_resbufW* chain)
{
    LispDrawingArgs documents;
    for (const ksx_resbufW* node = chain; node != nullptr && node->rbnext != nullptr; node = node->rbnext->rbnext)
        documents.push_back(LispDrawingValue::list(
            {CTqLispKsxChain::toValue(*node), CTqLispKsxChain::toValue(*node->rbnext)}));
    if (chain != nullptr)
        api.ksx_relrbW(chain);
    return LispDrawingValue::list(documents);
}

LispDrawingValue lispDrawingNames(CTqLispEvaluator& lisp, const LispDrawingArgs&)
{
    CTqAPI* api = lisp.api();
    ksx_resbufW* chain = nullptr;
    if (api == nullptr || api->ksx_qvxnamesW(&chain) != kLispOk)
        return LispDrawingValue();
    return lispDrawingIdentities(*api, chain);
}

LispDrawingValue lispDrawingActive(CTqLispEvaluator& lisp, const LispDrawingArgs&)
{
    CTqAPI* api = lisp.api();
    ksx_resbufW* chain = nullptr;
    if (api == nullptr || api->ksx_getactivedocumentW(&chain) != kLispOk)
        return LispDrawingValue();
    return lispDrawingIdentities(*api, chain).car();
}

// (acad_colordlg index [flag]): the index chosen in the colour picker (256 ByLayer,
// 0 ByBlock, offered unless flag is nil), or nil when it is cancelled.
LispDrawingValue lispDrawingColorDialog(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    int index = args[0].fixnum();
    const bool logical = args.size() < 2 || !args[1].isNil();
    CTqAPI* api = lisp.api();
    int chosen = index;
    if (api == nullptr || api->ksx_getcolorindex(0, &index, logical ? 1 : 0, &chosen) != kLispOk)
        return LispDrawingValue();
    return LispDrawingValue::integer(chosen);
}

LispDrawingValue lispDrawingRgb(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const int index = args[0].fixnum();
    CTqAPI* api = lisp.api();
    return api != nullptr ? LispDrawingValue::integer(static_cast<std::int32_t>(api->ksx_getrgb(index)))
                          : LispDrawingValue();
}

LispDrawingValue lispDrawingColorRef(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const int index = args[0].fixnum();
    CTqAPI* api = lisp.api();
    unsigned long value = 0;
    if (api == nullptr || api->ksx_getcolorref(index, &value) != kLispOk)
        return LispDrawingValue();
    return LispDrawingValue::integer(static_cast<std::int32_t>(value));
}

LispDrawingValue lispDrawingBackground(CTqLispEvaluator& lisp, const LispDrawingArgs&)
{
    CTqAPI* api = lisp.api();
    unsigned long value = 0;
    if (api == nullptr || api->ksx_getbackgroundcolorref(&value) != kLispOk)
        return LispDrawingValue();
    return LispDrawingValue::integer(static_cast<std::int32_t>(value));
}

LispDrawingValue lispDrawingDesktopColor(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const int kind = args[0].fixnum();
    CTqAPI* api = lisp.api();
    int index = 0;
    if (api == nullptr || api->ksx_getdesktopcolor(kind, &index) != kLispOk)
        return LispDrawingValue();
    return LispDrawingValue::integer(index);
}

LispDrawingValue lispDrawingSetDesktopColor(CTqLispEvaluator& lisp, const LispDrawingArgs& args)
{
    const int kind = args[0].fixnum();
    const int index = args[1].fixnum();
    return lispDrawingAnswer(lisp,
                             [&](CTqAPI& api) { return api.ksx_setdesktopcolor(kind, index); });
}

const CTqLispValue::Builtin kLispDrawingFunctions[] = {
    {L"QVXNEW", lispDrawingNew<&CTqAPI::ksx_qvxnewW>, 0, 2},
    {L"QVXRNEW", lispDrawingNew<&CTqAPI::ksx_qvxrnewW>, 0, 2},
    {L"QVXOPEN", lispDrawingOpen<&CTqAPI::ksx_qvxopenW>, 1, 2},
    {L"QVXROPEN", lispDrawingOpen<&CTqAPI::ksx_qvxropenW>, 1, 2},
    {L"QVXSAVE", lispDrawingSave, 0, 0},
    {L"QVXSAVEAS", lispDrawingSaveAs, 1, 1},
    {L"QVXCLOSE", lispDrawingClose, 0, 1},
    {L"QVXNAMES", lispDrawingNames, 0, 0},
    {L"GETACTIVEDOCUMENT", lispDrawingActive, 0, 0},
    {L"ACAD_COLORDLG", lispDrawingColorDialog, 1, 2},
    {L"GETRGB", lispDrawingRgb, 1, 1},
    {L"GETCOLORREF", lispDrawingColorRef, 1, 1},
    {L"GETBACKGROUNDCOLORREF", lispDrawingBackground, 0, 0},
    {L"GETDESKTOPCOLOR", lispDrawingDesktopColor, 1, 1},
    {L"SETDESKTOPCOLOR", lispDrawingSetDesktopColor, 2, 2},
};
} // namespace

void CTqLispDrawingFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispDrawingFunctions);
}
