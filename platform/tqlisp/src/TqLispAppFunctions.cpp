#include "TqLispAppFunctions.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxList.h"
#include "TqLispCodes.h"

#include <Tq/CTqAPI.h>

namespace
{
using LispAppFunctionsValue = CTqLispValue;
using LispAppFunctionsArgs = CTqLispValue::Args;

// ksx_loaded_appsW: the CAD library's modules and the extended-API modules.
constexpr int kLispAppFunctionsModules = 0x2 | 0x4;

// The strings of a chain the interface handed out, which is released here.
LispAppFunctionsValue lispAppFunctionsNames(CTqAPI& api, ksx_resbufW* list)
{
    LispAppFunctionsArgs names;
    const bool read = CTqLispKsxList::readAll(api, list, names);
    api.ksx_relrbW(list);
    return read ? LispAppFunctionsValue::list(names) : LispAppFunctionsValue();
}

// (xload name [onfailure]) and (xunload name [onfailure]): the name when it worked;
// otherwise onfailure when given, else an error.
LispAppFunctionsValue lispAppFunctionsLoad(const LispAppFunctionsArgs& args, int status,
                                           const wchar_t* what)
{
    if (status == kLispOk)
        return args[0];
    if (args.size() > 1)
        return args[1];
    throw CTqLispError(std::wstring(what) + L" failed: \"" + args[0].str() + L"\"");
}

LispAppFunctionsValue lispAppXload(CTqLispEvaluator& lisp, const LispAppFunctionsArgs& args)
{
    const std::wstring& name = args[0].str();
    return lispAppFunctionsLoad(args, lisp.drawingApi().ksx_xloadW(name.c_str()), L"XLOAD");
}

LispAppFunctionsValue lispAppXunload(CTqLispEvaluator& lisp, const LispAppFunctionsArgs& args)
{
    const std::wstring& name = args[0].str();
    return lispAppFunctionsLoad(args, lisp.drawingApi().ksx_xunloadW(name.c_str()), L"XUNLOAD");
}

LispAppFunctionsValue lispAppAds(CTqLispEvaluator& lisp, const LispAppFunctionsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    return lispAppFunctionsNames(api, api.ksx_loadedW());
}

LispAppFunctionsValue lispAppArx(CTqLispEvaluator& lisp, const LispAppFunctionsArgs&)
{
    CTqAPI& api = lisp.drawingApi();
    ksx_resbufW* list = nullptr;
    if (api.ksx_loaded_appsW(kLispAppFunctionsModules, &list) != kLispOk)
        return LispAppFunctionsValue();
    return lispAppFunctionsNames(api, list);
}

// (getcname name): the local name of a global one and the global name of a local
// one; nil when the name is no command.
LispAppFunctionsValue lispAppGetcname(CTqLispEvaluator& lisp, const LispAppFunctionsArgs& args)
{
    CTqAPI& api = lisp.drawingApi();
    wchar_t* other = nullptr;
    if (api.ksx_getcnameW(args[0].str().c_str(), &other) != kLispOk || other == nullptr)
        return LispAppFunctionsValue();
    LispAppFunctionsValue name = LispAppFunctionsValue::string(other);
    api.ksx_strfreeW(other);
    return name;
}

// (initdia [dialogflag]): the next command shows its dialog (flag 0 keeps it off).
LispAppFunctionsValue lispAppInitdia(CTqLispEvaluator& lisp, const LispAppFunctionsArgs& args)
{
    const int flag = args.empty() || args[0].isNil() ? 1 : args[0].fixnum();
    lisp.drawingApi().ksx_initdialog(flag);
    return LispAppFunctionsValue();
}

// (setfunhelp "C:name" [helpfile [topic]]): the name when the LISP command took it.
LispAppFunctionsValue lispAppSetfunhelp(CTqLispEvaluator& lisp, const LispAppFunctionsArgs& args)
{
    std::wstring name = args[0].str();
    if (name.size() > 2 && (name.compare(0, 2, L"C:") == 0 || name.compare(0, 2, L"c:") == 0))
        name.erase(0, 2);
    const std::wstring file = args.size() > 1 && !args[1].isNil() ? args[1].str() : std::wstring();
    const std::wstring topic = args.size() > 2 && !args[2].isNil() ? args[2].str() : std::wstring();
    const int status =
        lisp.drawingApi().ksx_setfunhelpW(name.c_str(), file.c_str(), topic.c_str(), 0);
    return status == kLispOk ? args[0] : LispAppFunctionsValue();
}

const CTqLispValue::Builtin kLispAppFunctionsTable[] = {
    {L"XLOAD", lispAppXload, 1, 2},
    {L"XUNLOAD", lispAppXunload, 1, 2},
    {L"ADS", lispAppAds, 0, 0},
    {L"ARX", lispAppArx, 0, 0},
    {L"GETCNAME", lispAppGetcname, 1, 1},
    {L"INITDIA", lispAppInitdia, 0, 1},
    {L"SETFUNHELP", lispAppSetfunhelp, 1, 4},
};
} // namespace

void CTqLispAppFunctions::define(CTqLispEvaluator& lisp)
{
    lisp.define(kLispAppFunctionsTable);
}
