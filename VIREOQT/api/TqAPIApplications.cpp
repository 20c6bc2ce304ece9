// Add-on applications and the LISP bridge: the API object forwards registrations,
// loads, arguments, return values, invocations and symbols to its document's LISP
// engine, evaluates expressions for add-ons (never two at once), lists the loaded
// applications and gives LISP commands their help.

#include "app/TqApplicationsImpl.h"
#include "commands/TqLISPCommand.h"
#include "commands/TqSendCommand.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqAppInfo.h>
#include <Tq/CTqCommand.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqLISP/CTqLISP.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxIterator.h>

#include <QFileInfo>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kAPIAppsEngineDone = 0;
constexpr int kAPIAppsEngineCancelled = -20;
constexpr int kAPIAppsEngineFailed = -1;
constexpr int kAPIAppsLisp = 0x1;
constexpr int kAPIAppsLinker = 0x2;
constexpr int kAPIAppsExtendedApi = 0x4;
constexpr int kAPIAppsAllSources = kAPIAppsLisp | kAPIAppsLinker | kAPIAppsExtendedApi;
constexpr int kAPIAppsWithoutFolders = 0x100;

// Process-wide: while one evaluation for an add-on runs, no document starts another.
std::int16_t s_apiAppsInvokeDepth = 0;

// Raises the counter for one evaluation and lowers it however the evaluation ends.
class ApiAppsInvokeScope
{
public:
    ApiAppsInvokeScope() { ++s_apiAppsInvokeDepth; }
    ~ApiAppsInvokeScope() { --s_apiAppsInvokeDepth; }
    ApiAppsInvokeScope(const ApiAppsInvokeScope&) = delete;
    ApiAppsInvokeScope& operator=(const ApiAppsInvokeScope&) = delete;
};

CTqLISP* apiAppsEngine(const CTqDocumentImpl* document)
{
    return document != nullptr ? document->GetTqLISP() : nullptr;
}

// Whether a node of this code goes into the list ksx_retlistW returns.
bool apiAppsListValue(int code)
{
    return (code >= 5001 && code <= 5010) || (code >= 5016 && code <= 5019) || code == 5021;
}
} // namespace

int CTqAPIImpl::Register(const wchar_t* name, const wchar_t* text, const unsigned long* param)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    if (lisp == nullptr)
        return tqres::kFailed;
    return param != nullptr ? lisp->Register(name, text, *param) : lisp->Register(name, text);
}

int CTqAPIImpl::RegFunc(const wchar_t* name, int (*function)())
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->RegFunc(name, function) : tqres::kFailed;
}

int CTqAPIImpl::UnregFunc(const wchar_t* name)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->UnregFunc(name) : tqres::kFailed;
}

int CTqAPIImpl::Load(const wchar_t* path, bool load)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    if (lisp == nullptr)
        return tqres::kFailed;
    return load ? lisp->LoadApp(path) : lisp->UnloadApp(path);
}

int CTqAPIImpl::LoadLisp(const wchar_t* path)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    if (lisp == nullptr || path == nullptr)
        return tqres::kFailed;
    return lisp->LoadLisp(CTqString(path));
}

ksx_resbufW* CTqAPIImpl::GetArguments()
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->GetArguments() : nullptr;
}

int CTqAPIImpl::SetReturnResBuf(const ksx_resbufW* list)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->SetReturnResBuf(list) : tqres::kFailed;
}

int CTqAPIImpl::Invoke(const ksx_resbufW* args, ksx_resbufW** out)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->Invoke(args, out) : tqres::kFailed;
}

ksx_resbufW* CTqAPIImpl::Loaded()
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->Loaded() : nullptr;
}

int CTqAPIImpl::GetSym(const wchar_t* name, ksx_resbufW** out)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->GetSym(name, out) : tqres::kFailed;
}

int CTqAPIImpl::SetSym(const wchar_t* name, const ksx_resbufW* list)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->SetSym(name, list) : tqres::kFailed;
}

int CTqAPIImpl::ClearSS(int mode)
{
    CTqLISP* lisp = apiAppsEngine(m_document);
    return lisp != nullptr ? lisp->ClearSS(mode) : tqres::kFailed;
}

int CTqAPIImpl::Invoke(const wchar_t* expression, ksx_resbufW** out)
{
    if (apiAppsEngine(m_document) == nullptr || expression == nullptr)
        return kAPIAppsEngineDone;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bSuppressCommandNames = true;
    // The caller asked for the value: without this the parser drops it.
    settings.m_bLispResultWanted = true;
    const OdResBufPtr chain = TqSendCommand(true, m_document, &settings, OdResBuf::kRtString,
                                            expression, OdResBuf::kRtNone);
    if (out == nullptr)
        return kAPIAppsEngineDone;
    *out = nullptr;
    if (chain.isNull() || chain->restype() == tqres::kRtNone)
        return kAPIAppsEngineDone;
    if (chain->restype() == tqres::kCancel)
        return kAPIAppsEngineCancelled;
    if (chain->restype() == tqres::kFailed)
        return kAPIAppsEngineFailed;
    return GetResBufKSXW(chain, out, true, true) == tqres::kOk ? kAPIAppsEngineDone
                                                               : kAPIAppsEngineFailed;
}

int CTqAPIImpl::ksx_invoke_lispW(const wchar_t* expression, ksx_resbufW** out)
{
    ResetZVERRNO();
    if (s_apiAppsInvokeDepth != 0 || out == nullptr)
        return tqres::kFailed;
    *out = nullptr;
    // No expression (null, or the empty one a null narrow text becomes) is nothing
    // evaluated, not a success.
    if (expression == nullptr || *expression == 0)
        return tqres::kFailed;
    int status = kAPIAppsEngineDone;
    {
        ApiAppsInvokeScope scope;
        status = Invoke(expression, out);
    }
    if (status == kAPIAppsEngineDone)
        return tqres::kOk;
    return status == kAPIAppsEngineCancelled ? tqres::kCancel : tqres::kFailed;
}

int CTqAPIImpl::ksx_invoke_lispW(const wchar_t* expression, OdResBufPtr& result)
{
    if (s_apiAppsInvokeDepth != 0)
        return tqres::kFailed;
    result = OdResBufPtr();
    if (apiAppsEngine(m_document) == nullptr || expression == nullptr)
        return tqres::kOk;
    OdResBufPtr chain;
    {
        ApiAppsInvokeScope scope;
        CTqSystemServices::CTqExpressionParserData settings;
        settings.m_bSuppressCommandNames = true;
        chain = TqSendCommand(true, m_document, &settings, OdResBuf::kRtString, expression,
                              OdResBuf::kRtNone);
    }
    if (chain.isNull() || chain->restype() == OdResBuf::kRtNone)
        return tqres::kOk;
    if (chain->restype() == tqres::kCancel)
        return tqres::kCancel;
    if (chain->restype() == tqres::kFailed)
        return tqres::kFailed;
    result = chain;
    return tqres::kOk;
}

int CTqAPIImpl::ksx_registerW(const wchar_t* name, const wchar_t* text)
{
    ResetZVERRNO();
    return Register(name, text, nullptr);
}

int CTqAPIImpl::ksx_register_paramW(const wchar_t* name, const wchar_t* text, unsigned long param)
{
    ResetZVERRNO();
    return Register(name, text, &param);
}

int CTqAPIImpl::ksx_register_funcW(const wchar_t* name, int (*function)())
{
    ResetZVERRNO();
    return RegFunc(name, function);
}

int CTqAPIImpl::ksx_unregisterW(const wchar_t* name)
{
    ResetZVERRNO();
    return UnregFunc(name);
}

int CTqAPIImpl::ksx_loadW(const wchar_t* path)
{
    ResetZVERRNO();
    return LoadLisp(path);
}

int CTqAPIImpl::ksx_xloadW(const wchar_t* path)
{
    ResetZVERRNO();
    return Load(path, true);
}

int CTqAPIImpl::ksx_xunloadW(const wchar_t* path)
{
    ResetZVERRNO();
    return Load(path, false);
}

ksx_resbufW* CTqAPIImpl::ksx_getargsW()
{
    ResetZVERRNO();
    return GetArguments();
}

int CTqAPIImpl::ksx_invokeW(const ksx_resbufW* args, ksx_resbufW** out)
{
    ResetZVERRNO();
    return Invoke(args, out);
}

ksx_resbufW* CTqAPIImpl::ksx_loadedW()
{
    ResetZVERRNO();
    return Loaded();
}

int CTqAPIImpl::ksx_getsymW(const wchar_t* name, ksx_resbufW** out)
{
    ResetZVERRNO();
    return GetSym(name, out);
}

int CTqAPIImpl::ksx_putsymW(const wchar_t* name, ksx_resbufW* list)
{
    ResetZVERRNO();
    return SetSym(name, list);
}

// The return-value operations: each node goes to the engine, which keeps the value.
namespace
{
int apiAppsHandOver(CTqAPIImpl* api, ksx_resbufW* list)
{
    if (list == nullptr)
        return tqres::kNoMemory;
    const int status = static_cast<short>(api->SetReturnResBuf(list));
    api->ksx_relrbW(list);
    return status;
}
} // namespace

int CTqAPIImpl::ksx_retint(int value)
{
    ResetZVERRNO();
    ksx_resbufW* node = ksx_newrbW(5003);
    if (node != nullptr)
        node->resval.rint = static_cast<short>(value);
    return apiAppsHandOver(this, node);
}

int CTqAPIImpl::ksx_retreal(double value)
{
    ResetZVERRNO();
    ksx_resbufW* node = ksx_newrbW(5001);
    if (node != nullptr)
        node->resval.rreal = value;
    return apiAppsHandOver(this, node);
}

int CTqAPIImpl::ksx_retpoint(const double* point)
{
    ResetZVERRNO();
    if (point == nullptr)
        return tqres::kFailed;
    ksx_resbufW* node = ksx_newrbW(5009);
    if (node != nullptr)
    {
        for (int i = 0; i < 3; ++i)
            node->resval.rpoint[i] = point[i];
    }
    return apiAppsHandOver(this, node);
}

int CTqAPIImpl::ksx_retnil()
{
    ResetZVERRNO();
    return apiAppsHandOver(this, ksx_newrbW(5019));
}

int CTqAPIImpl::ksx_rett()
{
    ResetZVERRNO();
    return apiAppsHandOver(this, ksx_newrbW(5021));
}

int CTqAPIImpl::ksx_retvoid()
{
    ResetZVERRNO();
    return apiAppsHandOver(this, ksx_newrbW(5014));
}

int CTqAPIImpl::ksx_retstrW(const wchar_t* text)
{
    ResetZVERRNO();
    if (text == nullptr)
        return tqres::kFailed;
    ksx_resbufW* node = ksx_newrbW(5005);
    if (node == nullptr)
        return tqres::kNoMemory;
    node->resval.rstring = string_duplicateW(text);
    if (node->resval.rstring == nullptr)
    {
        ksx_relrbW(node);
        return tqres::kNoMemory;
    }
    return apiAppsHandOver(this, node);
}

int CTqAPIImpl::ksx_retname(const unsigned long* name, int)
{
    ResetZVERRNO();
    if (name == nullptr)
        return tqres::kFailed;
    ksx_resbufW* node = ksx_newrbW(5006);
    if (node != nullptr)
    {
        node->resval.rlname[0] = name[0];
        node->resval.rlname[1] = name[1];
    }
    return apiAppsHandOver(this, node);
}

int CTqAPIImpl::ksx_retvalW(const ksx_resbufW* list)
{
    ResetZVERRNO();
    if (list == nullptr)
        return tqres::kFailed;
    ksx_resbufW* copy = nullptr;
    const int copied = ksx_copyresbufW(list, &copy);
    if (copied != tqres::kOk)
        return copied == tqres::kFailed ? tqres::kFailed : tqres::kNoMemory;
    return apiAppsHandOver(this, copy);
}

int CTqAPIImpl::ksx_retlistW(const ksx_resbufW* list)
{
    ResetZVERRNO();
    if (list == nullptr)
        return ksx_retnil();
    ksx_resbufW* head = ksx_newrbW(5016);
    if (head == nullptr)
        return tqres::kNoMemory;
    ksx_resbufW* tail = head;
    for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
    {
        if (!apiAppsListValue(node->restype))
            continue;
        ksx_resbufW single = *node;
        single.rbnext = nullptr;
        ksx_resbufW* copy = nullptr;
        if (ksx_copyresbufW(&single, &copy) != tqres::kOk)
        {
            ksx_relrbW(head);
            return tqres::kNoMemory;
        }
        tail->rbnext = copy;
        tail = copy;
    }
    tail->rbnext = ksx_newrbW(5017);
    if (tail->rbnext == nullptr)
    {
        ksx_relrbW(head);
        return tqres::kNoMemory;
    }
    return apiAppsHandOver(this, head);
}

int CTqAPIImpl::ksx_setfunhelpW(const wchar_t* name, const wchar_t* helpFile, const wchar_t* topic,
                                int)
{
    ResetZVERRNO();
    if (name == nullptr || *name == 0 || topic == nullptr || *topic == 0 || m_document == nullptr)
        return tqres::kFailed;
    CTqString wanted(name);
    wanted.makeUpper();
    const CTqString group = CTqCommand::GetLISPGroupName(m_document);
    for (OdRxIteratorPtr it = odedRegCmds()->newIterator(); !it->done(); it->next())
    {
        OdEdCommandPtr command = OdEdCommand::cast(it->object().get());
        if (command.isNull() || CTqString(command->groupName()) != group)
            continue;
        if (!CTqString(command->globalName()).equalNoCase(wanted) &&
            !CTqString(command->localName()).equalNoCase(wanted))
            continue;
        auto* lisp = dynamic_cast<CTqLISPCommand*>(command.get());
        if (lisp == nullptr)
            return tqres::kFailed;
        lisp->SetHelpInfo(CTqString(helpFile != nullptr ? helpFile : L""), CTqString(topic));
        return tqres::kOk;
    }
    return tqres::kFailed;
}

int CTqAPIImpl::ksx_loaded_appsW(int flags, ksx_resbufW** out)
{
    ResetZVERRNO();
    if (out == nullptr)
        return tqres::kFailed;
    *out = nullptr;
    if ((flags & (kAPIAppsAllSources | kAPIAppsWithoutFolders)) == 0)
        flags |= kAPIAppsAllSources;
    QStringList names;
    if ((flags & kAPIAppsLisp) != 0)
    {
        if (CTqLISP* lisp = apiAppsEngine(m_document))
        {
            std::vector<CTqString> apps;
            lisp->GetLoadedLispApps(apps);
            for (const CTqString& app : apps)
                names << app.toQString();
        }
    }
    if ((flags & kAPIAppsLinker) != 0)
    {
        OdRxDynamicLinker* linker = odrxDynamicLinker();
        for (OdUInt32 i = 0; linker != nullptr && i < linker->numModules(); ++i)
            names << CTqString(linker->moduleName(i)).toQString();
    }
    if ((flags & kAPIAppsExtendedApi) != 0)
    {
        CTqSystemServices* services = GetTqSystemServices();
        if (CTqApplicationsImpl* registry =
                services != nullptr ? services->GetTqApplicationsImpl() : nullptr)
        {
            std::vector<CTqAppInfo*> modules;
            registry->GetExtendedApiModules(modules);
            for (const CTqAppInfo* module : modules)
            {
                if (module->GetType() == CTqAppInfo::kTypeExtendedApi)
                    names << module->GetFileName().toQString().toUpper();
            }
        }
    }
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    for (const QString& name : names)
    {
        const QString shown =
            (flags & kAPIAppsWithoutFolders) != 0 ? QFileInfo(name).fileName() : name;
        ksx_resbufW* node = ksx_newrbW(5005);
        if (node != nullptr)
            node->resval.rstring = string_duplicateW(CTqString(shown).wide_str());
        if (node == nullptr || node->resval.rstring == nullptr)
        {
            ksx_relrbW(node);
            ksx_relrbW(head);
            return tqres::kNoMemory;
        }
        (tail != nullptr ? tail->rbnext : head) = node;
        tail = node;
    }
    *out = head;
    return tqres::kOk;
}
