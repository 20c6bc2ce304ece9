// A test add-on application, opened with xload from the engine-library folder. On
// its load it names itself to the document's LISP engine, gives it a wide
// notification callback and registers the LISP function TQADDON-HEARD, which returns
// what the callback heard as a list of "code:value" texts (and forgets it), and
// TQADDON-WATCH, which registers a database hook that hears "hook:" and the mode.

#include <Tq/CTqAPI.h>

#include <string>
#include <vector>

namespace
{
constexpr int kTestAddOnOk = 5100;
constexpr int kTestAddOnLoad = 1;

CTqAPI* g_testAddOnApi = nullptr;
std::vector<std::wstring> g_testAddOnHeard;

void testAddOnNotified(int code, const ksx_resbufW* list)
{
    std::wstring entry = std::to_wstring(code);
    if (list != nullptr && list->restype == 5005 && list->resval.rstring != nullptr)
        entry += L":" + std::wstring(list->resval.rstring);
    else if (list != nullptr && list->restype == 5003)
        entry += L":" + std::to_wstring(list->resval.rint);
    g_testAddOnHeard.push_back(entry);
}

int testAddOnHeard()
{
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    for (const std::wstring& entry : g_testAddOnHeard)
    {
        ksx_resbufW* node = g_testAddOnApi->ksx_buildlistW(5005, entry.c_str(), 0);
        (tail != nullptr ? tail->rbnext : head) = node;
        tail = node;
    }
    g_testAddOnHeard.clear();
    const int result = g_testAddOnApi->ksx_retlistW(head);
    g_testAddOnApi->ksx_relrbW(head);
    return result;
}
// A database hook: what it heard is the mode of the change.
int testAddOnDbHook(const unsigned long*)
{
    g_testAddOnHeard.push_back(L"hook:" + std::to_wstring(g_testAddOnApi->ksx_entmod_type()));
    return kTestAddOnOk;
}

// (tqaddon-watch): registers the database hook; T when it was registered.
int testAddOnWatch()
{
    return g_testAddOnApi->ksx_setdbmodhookW(testAddOnDbHook, nullptr) == kTestAddOnOk
               ? g_testAddOnApi->ksx_rett()
               : g_testAddOnApi->ksx_retnil();
}
} // namespace

extern "C" __attribute__((visibility("default"))) int TqLispAppEntry(CTqAPI* api, int reason)
{
    if (reason != kTestAddOnLoad)
    {
        // The hook must not outlive the library that holds it.
        if (g_testAddOnApi != nullptr)
            g_testAddOnApi->ksx_deldbmodhook(testAddOnDbHook);
        g_testAddOnApi = nullptr;
        g_testAddOnHeard.clear();
        return kTestAddOnOk;
    }
    if (api == nullptr)
        return -5001;
    g_testAddOnApi = api;
    api->ksx_registerW(L"TQTESTADDON", L"libTqTestAddOn.so");
    api->ksx_register_paramW(L"TQTESTADDON", L"NOTIFYW",
                             reinterpret_cast<unsigned long>(&testAddOnNotified));
    api->ksx_register_funcW(L"tqaddon-watch", testAddOnWatch);
    return api->ksx_register_funcW(L"tqaddon-heard", testAddOnHeard);
}
