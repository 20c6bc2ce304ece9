// A test add-on application, opened with xload from the engine-library folder. On
// its load it names itself to the document's LISP engine, gives it a wide
// notification callback and registers the LISP function TQADDON-HEARD, which returns
// what the callback heard as a list of "code:value" texts (and forgets it), and
// TQADDON-WATCH, which registers a database hook that hears "hook:" and the mode.
// Three more reach the program's helpers for modules: TQADDON-TIMER (the timer
// functions), TQADDON-MODIFIER (the active point modifier) and TQADDON-IMAGE (the
// pixel size of a rectangle through an image tracker).

#include <Tq/CTqAPI.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUserImageTracker.h>
#include <Tq/TqUserIOTimer.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqGetPointModifier.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <chrono>
#include <string>
#include <thread>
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

int testAddOnReturnInts(const std::vector<int>& values)
{
    ksx_resbufW* head = nullptr;
    ksx_resbufW* tail = nullptr;
    for (int value : values)
    {
        ksx_resbufW* node = g_testAddOnApi->ksx_buildlistW(5003, value, 0);
        (tail != nullptr ? tail->rbnext : head) = node;
        tail = node;
    }
    const int result = g_testAddOnApi->ksx_retlistW(head);
    g_testAddOnApi->ksx_relrbW(head);
    return result;
}

// (tqaddon-timer): the switch off, then on; an hour not yet passed since a reset; a
// millisecond passed after a short sleep: (0 1 0 1).
int testAddOnTimer()
{
    SetTimer(false);
    const bool off = gl_bTimer;
    SetTimer(true);
    const bool on = gl_bTimer;
    ResetTimer();
    const bool hour = IsTimerSet(3600000);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const bool millisecond = IsTimerSet(1);
    return testAddOnReturnInts({off, on, hour, millisecond});
}

// (tqaddon-modifier): (type mode) of the innermost point modifier running, else nil.
int testAddOnModifier()
{
    const CTqGetPointModifier::_Type* type = CTqGetPointModifier::GetType();
    const CTqGetPointModifier::_Mode* mode = CTqGetPointModifier::GetMode();
    if (type == nullptr || mode == nullptr)
        return g_testAddOnApi->ksx_retnil();
    return testAddOnReturnInts({int(*type), int(*mode)});
}

// (tqaddon-image x1 y1 x2 y2): (width height) in pixels of that rectangle in the
// active view, as an image tracker of the active drawing works it out.
int testAddOnImage()
{
    std::vector<double> numbers;
    ksx_resbufW* args = g_testAddOnApi->ksx_getargsW();
    for (const ksx_resbufW* arg = args; arg != nullptr; arg = arg->rbnext)
        if (arg->restype == 5001)
            numbers.push_back(arg->resval.rreal);
        else if (arg->restype == 5003)
            numbers.push_back(arg->resval.rint);
    g_testAddOnApi->ksx_relrbW(args);
    CTqDocument* document = ACTIVE_DOCUMENT();
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
    CTqView* view = device != nullptr ? device->GetActiveView() : nullptr;
    if (numbers.size() != 4 || view == nullptr)
        return g_testAddOnApi->ksx_retnil();
    CTqUserImageTracker tracker(document);
    tracker.SetRectangle(OdGePoint3d(numbers[0], numbers[1], 0), OdGePoint3d(numbers[2], numbers[3], 0));
    CTqTrackerContext context(view, nullptr, nullptr, OdGePoint3d());
    tracker.CreateOwnerDrawDC();
    tracker.CalculateImageSize(&context);
    tracker.DestroyOwnerDrawDC();
    return testAddOnReturnInts({tracker.GetImageWidth(), tracker.GetImageHeight()});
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
    api->ksx_register_funcW(L"tqaddon-timer", testAddOnTimer);
    api->ksx_register_funcW(L"tqaddon-modifier", testAddOnModifier);
    api->ksx_register_funcW(L"tqaddon-image", testAddOnImage);
    return api->ksx_register_funcW(L"tqaddon-heard", testAddOnHeard);
}
