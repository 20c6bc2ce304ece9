#include "TqLispApplications.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxList.h"
#include "TqLispCodes.h"

#include <TqLISP/CTqLISPKernel.h>

#include <Tq/CTqAPI.h>

#include <OdRoot/OdRxDynamicLinker.h>

#include <dlfcn.h>

#include <algorithm>
#include <cwctype>

namespace
{
constexpr int kLispAppsEntryLoad = 1;
constexpr int kLispAppsEntryUnload = 2;
// What an application library exports to be told of its load and unload.
constexpr const char* kLispAppsEntryName = "TqLispAppEntry";
using LispAppsEntry = int (*)(CTqAPI* api, int reason);

std::wstring lispAppsUpper(const wchar_t* text)
{
    std::wstring upper = text != nullptr ? text : L"";
    for (wchar_t& ch : upper)
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    return upper;
}

bool lispAppsEmpty(const wchar_t* text)
{
    return text == nullptr || *text == 0;
}

// The C function a registered LISP function stands for.
CTqLispValue lispAppsCallRegistered(CTqLispEvaluator& lisp, const CTqLispValue::Args& args)
{
    return lisp.applications()->call(*lisp.calling(), args);
}

// Appends node to the chain that head and tail hold.
void lispAppsLink(ksx_resbufW*& head, ksx_resbufW*& tail, ksx_resbufW* node)
{
    (tail != nullptr ? tail->rbnext : head) = node;
    tail = node;
}
} // namespace

CTqLispApplications::CTqLispApplications(CTqLispEvaluator& lisp) : m_lisp(lisp) {}

CTqLispApplications::~CTqLispApplications()
{
    // The engine goes with its document: the kernel and the interface object may be
    // gone already, so the libraries hear of their unload without them.
    m_lisp.attach(nullptr);
    while (!m_libraries.empty())
        UnloadApp(m_libraries.back().path.c_str());
}

CTqLispApplications::Application& CTqLispApplications::application(const std::wstring& name)
{
    auto found = std::find_if(m_applications.begin(), m_applications.end(),
                              [&](const Application& app) { return app.name == name; });
    if (found != m_applications.end())
        return *found;
    m_applications.push_back(Application{name, m_loading, m_loading, nullptr, nullptr});
    return m_applications.back();
}

int CTqLispApplications::Register(const wchar_t* name, const wchar_t* file)
{
    if (lispAppsEmpty(name))
        return kLispFailed;
    application(lispAppsUpper(name)).file = file != nullptr ? file : L"";
    return kLispOk;
}

int CTqLispApplications::Register(const wchar_t* name, const wchar_t* kind, unsigned long callback)
{
    const std::wstring which = lispAppsUpper(kind);
    if (lispAppsEmpty(name) || (which != L"NOTIFY" && which != L"NOTIFYW"))
        return kLispFailed;
    Application& app = application(lispAppsUpper(name));
    if (which == L"NOTIFY")
        app.narrow = reinterpret_cast<CTqLISP::NotifyA>(callback);
    else
        app.wide = reinterpret_cast<CTqLISP::NotifyW>(callback);
    return kLispOk;
}

int CTqLispApplications::GetKSXDllInfo(ksx_resbufW** out) const
{
    if (out == nullptr)
        return kLispFailed;
    *out = nullptr;
    CTqAPI* api = m_lisp.api();
    if (api == nullptr)
        return kLispFailed;
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    try
    {
        for (const Application& app : m_applications)
        {
            lispAppsLink(head, tail, CTqLispKsxList::make(*api, CTqLispValue::string(app.name)));
            ksx_resbufW* callbacks = api->ksx_newrbW(kLispName);
            if (callbacks == nullptr)
                throw CTqLispError(L"insufficient memory");
            callbacks->restype = kLispName;
            callbacks->resval.rlname[0] = reinterpret_cast<unsigned long>(app.narrow);
            callbacks->resval.rlname[1] = reinterpret_cast<unsigned long>(app.wide);
            lispAppsLink(head, tail, callbacks);
        }
    }
    catch (const CTqLispError&)
    {
        api->ksx_relrbW(head);
        return kLispFailed;
    }
    *out = head;
    return kLispOk;
}

ksx_resbufW* CTqLispApplications::Loaded() const
{
    CTqAPI* api = m_lisp.api();
    if (api == nullptr || m_applications.empty())
        return nullptr;
    CTqLispValue::Args names;
    for (const Application& app : m_applications)
        names.push_back(CTqLispValue::string(app.name));
    try
    {
        return CTqLispKsxList::make(*api, names);
    }
    catch (const CTqLispError&)
    {
        return nullptr;
    }
}

int CTqLispApplications::RegFunc(const wchar_t* name, int (*function)())
{
    if (lispAppsEmpty(name) || function == nullptr)
        return kLispFailed;
    const std::wstring upper = lispAppsUpper(name);
    removeFunction(upper);
    // Entries stay for the engine's life: a LISP value may still hold one after its
    // function is unregistered, and calling it then must fail, not read freed memory.
    std::unique_ptr<Function>& registered = m_functions[upper];
    if (!registered)
    {
        registered = std::make_unique<Function>();
        registered->name = upper;
        registered->entry =
            CTqLispValue::Builtin{registered->name.c_str(), lispAppsCallRegistered, 0, -1};
    }
    registered->function = function;
    registered->owner = m_loading;
    m_lisp.setValue(upper, CTqLispValue::builtin(registered->entry));
    // C:NAME is the document's command NAME, as for a function defined in LISP.
    if (upper.size() > 2 && upper.compare(0, 2, L"C:") == 0 && m_lisp.kernel() != nullptr)
        m_lisp.kernel()->ZVCO_RegisterCmd(upper.c_str() + 2, 0);
    return kLispOk;
}

bool CTqLispApplications::removeFunction(const std::wstring& name)
{
    const auto found = m_functions.find(name);
    if (found == m_functions.end() || found->second->function == nullptr)
        return false;
    const CTqLispValue bound = m_lisp.value(name);
    // The symbol may have been given another value since; that one stays.
    if (bound.type() == CTqLispValue::Type::Builtin &&
        &bound.builtinEntry() == &found->second->entry)
        m_lisp.setValue(name, CTqLispValue());
    found->second->function = nullptr;
    found->second->owner.clear();
    return true;
}

int CTqLispApplications::UnregFunc(const wchar_t* name)
{
    const std::wstring upper = lispAppsUpper(name);
    if (!removeFunction(upper))
        return kLispFailed;
    if (upper.size() > 2 && upper.compare(0, 2, L"C:") == 0 && m_lisp.kernel() != nullptr)
        m_lisp.kernel()->ZVCO_UnregisterCmd(upper.c_str() + 2);
    return kLispOk;
}

ksx_resbufW* CTqLispApplications::GetArguments() const
{
    CTqAPI* api = m_lisp.api();
    if (api == nullptr || m_calls.empty())
        return nullptr;
    try
    {
        return CTqLispKsxList::make(*api, m_calls.back().arguments);
    }
    catch (const CTqLispError&)
    {
        return nullptr;
    }
}

int CTqLispApplications::SetReturnResBuf(const ksx_resbufW* list)
{
    CTqAPI* api = m_lisp.api();
    if (api == nullptr || m_calls.empty())
        return kLispFailed;
    CTqLispValue value;
    try
    {
        if (!CTqLispKsxList::read(*api, list, value))
            return kLispFailed;
    }
    catch (const CTqLispError&)
    {
        return kLispFailed;
    }
    m_calls.back().result = value;
    return kLispOk;
}

CTqLispValue CTqLispApplications::call(const CTqLispValue::Builtin& entry,
                                       const CTqLispValue::Args& args)
{
    const auto found = m_functions.find(entry.name);
    if (found == m_functions.end() || found->second->function == nullptr)
        throw CTqLispError(std::wstring(L"no function definition: ") + entry.name);
    int (*function)() = found->second->function;
    m_calls.push_back(Call{args, std::nullopt});
    // The frame goes however the function's own calls back into LISP end.
    struct Pop
    {
        std::vector<Call>& calls;
        ~Pop() { calls.pop_back(); }
    } pop{m_calls};
    try
    {
        function();
    }
    catch (const CTqLispError&)
    {
        throw;
    }
    catch (...)
    {
        // An add-on's own exception ends the evaluation as an error, never the program.
        throw CTqLispError(L"exception in " + found->first);
    }
    return m_calls.back().result.value_or(CTqLispValue());
}

bool CTqLispApplications::enter(void* handle, int reason) const
{
    auto entry = reinterpret_cast<LispAppsEntry>(dlsym(handle, kLispAppsEntryName));
    return entry == nullptr || entry(m_lisp.api(), reason) == kLispOk;
}

int CTqLispApplications::LoadApp(const wchar_t* path)
{
    CTqLISPKernel* kernel = m_lisp.kernel();
    if (lispAppsEmpty(path) || kernel == nullptr)
        return kLispFailed;
    const std::wstring file = path;
    const bool loaded = std::any_of(m_libraries.begin(), m_libraries.end(),
                                    [&](const Library& library) { return library.path == file; });
    if (loaded)
        return kLispOk;
    void* handle = kernel->LoadLib(path);
    if (handle == nullptr)
        return kLispFailed;
    m_libraries.push_back(Library{file, handle});
    bool agreed = false;
    {
        // Whatever the entry registers belongs to this library, however the entry ends.
        struct Loading
        {
            std::wstring& name;
            ~Loading() { name.clear(); }
        } loading{m_loading};
        m_loading = file;
        agreed = enter(handle, kLispAppsEntryLoad);
    }
    if (!agreed)
    {
        UnloadApp(path);
        return kLispFailed;
    }
    // A library that named no application of its own is listed under its file.
    const bool named = std::any_of(m_applications.begin(), m_applications.end(),
                                   [&](const Application& app) { return app.owner == file; });
    if (!named)
        application(lispAppsUpper(path)).owner = file;
    return kLispOk;
}

int CTqLispApplications::UnloadApp(const wchar_t* path)
{
    const std::wstring file = path != nullptr ? path : L"";
    const auto library = std::find_if(m_libraries.begin(), m_libraries.end(),
                                      [&](const Library& item) { return item.path == file; });
    if (library == m_libraries.end())
        return kLispFailed;
    void* handle = library->handle;
    m_libraries.erase(library);
    enter(handle, kLispAppsEntryUnload);
    // Nothing may call into the library once it is closed.
    std::vector<std::wstring> owned;
    for (const auto& [name, function] : m_functions)
    {
        if (function->function != nullptr && function->owner == file)
            owned.push_back(name);
    }
    for (const std::wstring& name : owned)
        UnregFunc(name.c_str());
    m_applications.erase(std::remove_if(m_applications.begin(), m_applications.end(),
                                        [&](const Application& app) { return app.owner == file; }),
                         m_applications.end());
    odrxDynamicLinker()->unloadLibrary(handle);
    return kLispOk;
}
