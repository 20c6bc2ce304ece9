#include "TqLispApplications.h"

#include "TqLispAddOnAPI.h"

#include "TqLispError.h"
#include "TqLispEvaluator.h"
#include "TqLispKsxList.h"
#include "TqLispCodes.h"

#include <TqLISP/CTqLISPKernel.h>

#include <Tq/CTqAPI.h>

#include <OdRoot/OdRxDynamicLinker.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace
{
constexpr int kLispAppsEntryLoad = 1;
constexpr int kLispAppsEntryUnload = 2;
// What an application library exports to be told of its load and unload.
constexpr const char* kLispAppsEntryName = "TqLispAppEntry";
using LispAppsEntry = int (*)(CTqAPI* api, int reason);

// A library loaded for one or more documents: one open, one run of its entry, and
// what the entry registered, which every other document that loads it gets too.
struct LispAppsShared
{
    struct App
    {
        std::wstring name;
        std::wstring file;
        CTqLISP::NotifyA narrow;
        CTqLISP::NotifyW wide;
    };
    void* handle;
    std::wstring key; // the name it was first loaded under
    std::vector<CTqLispApplications*> holders;
    std::vector<std::pair<std::wstring, int (*)()>> functions;
    std::vector<App> applications;
};

std::vector<LispAppsShared>& lispAppsShared()
{
    static std::vector<LispAppsShared> s_libraries;
    return s_libraries;
}

// Names the library whose registrations are being made for as long as it lives.
struct LispAppsLoading
{
    LispAppsLoading(std::wstring& name, const std::wstring& library) : name(name) { name = library; }
    ~LispAppsLoading() { name.clear(); }
    std::wstring& name;
};

std::wstring lispAppsWiden(const char* text)
{
    std::wstring wide;
    for (const char* c = text; c != nullptr && *c != 0; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

// Whether code of the library is on the calling thread's stack.
bool lispAppsRunning(void* handle)
{
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == nullptr)
        return false;
    std::vector<void*> frames(8192);
    const int count = backtrace(frames.data(), int(frames.size()));
    for (int i = 0; i < count; ++i)
    {
        Dl_info info;
        link_map* map = nullptr;
        if (dladdr1(frames[std::size_t(i)], &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 &&
            map == library)
            return true;
    }
    return false;
}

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
        release(m_libraries.back());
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
        CTqLispAddOnAPI::Calling calling(m_lisp.api());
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

bool CTqLispApplications::enter(void* handle, int reason, CTqAPI* api, const std::wstring& what) const
{
    auto entry = reinterpret_cast<LispAppsEntry>(dlsym(handle, kLispAppsEntryName));
    if (entry == nullptr)
        return true;
    // The entry works on this engine's document through the add-on's own object.
    CTqLispAddOnAPI::Calling calling(api);
    std::wstring why;
    try
    {
        return entry(&CTqLispAddOnAPI::instance(), reason) == kLispOk;
    }
    catch (const std::exception& error)
    {
        why = lispAppsWiden(error.what());
    }
    catch (...)
    {
        why = L"an exception";
    }
    const std::wstring message = L"; error: the entry of " + what + L" threw " + why +
                                 (reason == kLispAppsEntryLoad ? L"; it is not loaded\n" : L"\n");
    // An engine that goes with its document has no command line left to say it on.
    if (m_lisp.api() != nullptr)
        m_lisp.write(message);
    else
    {
        std::string text;
        for (const wchar_t c : message)
            text += c < 0x80 ? char(c) : '?';
        std::fputs(text.c_str(), stderr);
    }
    return false;
}

std::vector<CTqLispApplications::Library>::iterator CTqLispApplications::held(const wchar_t* name)
{
    const std::wstring file = name != nullptr ? name : L"";
    auto found = std::find_if(m_libraries.begin(), m_libraries.end(),
                              [&](const Library& item) { return item.path == file; });
    if (found != m_libraries.end() || file.empty() || m_libraries.empty() || m_lisp.kernel() == nullptr)
        return found;
    // Another spelling of a library's name opens the same library.
    void* handle = m_lisp.kernel()->LoadLib(file.c_str());
    if (handle == nullptr)
        return m_libraries.end();
    odrxDynamicLinker()->unloadLibrary(handle);
    return std::find_if(m_libraries.begin(), m_libraries.end(),
                        [&](const Library& item) { return item.handle == handle; });
}

int CTqLispApplications::LoadApp(const wchar_t* path)
{
    CTqLISPKernel* kernel = m_lisp.kernel();
    if (lispAppsEmpty(path) || kernel == nullptr)
        return kLispFailed;
    const std::wstring file = path;
    void* handle = kernel->LoadLib(path);
    if (handle == nullptr)
    {
        const OdString why = odrxDynamicLinker()->libraryError();
        m_lisp.write(L"; error: " + file + L" was not loaded: " +
                     (why.isEmpty() ? std::wstring(L"it cannot be opened") : std::wstring(why.c_str())) +
                     L"\n");
        return kLispFailed;
    }
    // However its name is spelt, the linker gives the same library: one add-on.
    if (std::any_of(m_libraries.begin(), m_libraries.end(),
                    [&](const Library& library) { return library.handle == handle; }))
    {
        odrxDynamicLinker()->unloadLibrary(handle);
        return kLispOk;
    }
    std::vector<LispAppsShared>& shared = lispAppsShared();
    const auto loaded = std::find_if(shared.begin(), shared.end(),
                                     [&](const LispAppsShared& library) { return library.handle == handle; });
    if (loaded != shared.end())
    {
        // Loaded for another document already: its entry ran once, this document gets
        // what it registered then. The first open serves every document.
        odrxDynamicLinker()->unloadLibrary(handle);
        loaded->holders.push_back(this);
        m_libraries.push_back(Library{loaded->key, handle});
        LispAppsLoading loading{m_loading, loaded->key};
        for (const auto& [name, function] : loaded->functions)
            RegFunc(name.c_str(), function);
        for (const LispAppsShared::App& registered : loaded->applications)
        {
            Application& app = application(registered.name);
            app.file = registered.file;
            app.narrow = registered.narrow;
            app.wide = registered.wide;
        }
        return kLispOk;
    }
    m_libraries.push_back(Library{file, handle});
    shared.push_back(LispAppsShared{handle, file, {this}, {}, {}});
    bool agreed = false;
    {
        // Whatever the entry registers belongs to this library, however the entry ends.
        LispAppsLoading loading{m_loading, file};
        agreed = enter(handle, kLispAppsEntryLoad, m_lisp.api(), file);
    }
    if (!agreed)
    {
        release(m_libraries.back());
        return kLispFailed;
    }
    // A library that named no application of its own is listed under its file.
    const bool named = std::any_of(m_applications.begin(), m_applications.end(),
                                   [&](const Application& app) { return app.owner == file; });
    if (!named)
        application(lispAppsUpper(path)).owner = file;
    // What other documents that load it are to get.
    auto mine = std::find_if(shared.begin(), shared.end(),
                             [&](const LispAppsShared& library) { return library.handle == handle; });
    for (const auto& [name, function] : m_functions)
        if (function->function != nullptr && function->owner == file)
            mine->functions.emplace_back(name, function->function);
    for (const Application& app : m_applications)
        if (app.owner == file)
            mine->applications.push_back(LispAppsShared::App{app.name, app.file, app.narrow, app.wide});
    return kLispOk;
}

void CTqLispApplications::release(const Library& which)
{
    const Library library = which;
    m_libraries.erase(std::remove_if(m_libraries.begin(), m_libraries.end(),
                                     [&](const Library& item) { return item.handle == library.handle; }),
                      m_libraries.end());
    std::vector<LispAppsShared>& shared = lispAppsShared();
    auto entry = std::find_if(shared.begin(), shared.end(),
                              [&](const LispAppsShared& item) { return item.handle == library.handle; });
    bool last = true;
    if (entry != shared.end())
    {
        entry->holders.erase(std::remove(entry->holders.begin(), entry->holders.end(), this),
                             entry->holders.end());
        last = entry->holders.empty();
    }
    // Only the last document that holds the library has it told of its unload.
    if (last)
        enter(library.handle, kLispAppsEntryUnload, m_lisp.api(), library.path);
    // Nothing of this document may call into the library once it lets it go.
    std::vector<std::wstring> owned;
    for (const auto& [name, function] : m_functions)
    {
        if (function->function != nullptr && function->owner == library.path)
            owned.push_back(name);
    }
    for (const std::wstring& name : owned)
        UnregFunc(name.c_str());
    m_applications.erase(std::remove_if(m_applications.begin(), m_applications.end(),
                                        [&](const Application& app) { return app.owner == library.path; }),
                         m_applications.end());
    if (!last)
        return;
    entry = std::find_if(shared.begin(), shared.end(),
                         [&](const LispAppsShared& item) { return item.handle == library.handle; });
    if (entry != shared.end())
        shared.erase(entry);
    odrxDynamicLinker()->unloadLibrary(library.handle);
}

int CTqLispApplications::UnloadApp(const wchar_t* path)
{
    const auto library = held(path);
    if (library == m_libraries.end())
        return kLispFailed;
    // Closing the library under its own running code would pull the code away.
    if (lispAppsRunning(library->handle))
    {
        m_lisp.write(L"; error: " + std::wstring(path) +
                     L" cannot be unloaded from its own code; unload it after its function or command returns\n");
        return kLispFailed;
    }
    release(*library);
    return kLispOk;
}

CTqAPI* CTqLispApplications::anyHolderAPI()
{
    for (const LispAppsShared& library : lispAppsShared())
        for (const CTqLispApplications* holder : library.holders)
            if (CTqAPI* api = holder->m_lisp.api())
                return api;
    return nullptr;
}
