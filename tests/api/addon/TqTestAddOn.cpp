// A test add-on application, opened with xload from the engine-library folder. On
// its load it names itself to the document's LISP engine, gives it a wide
// notification callback and registers LISP functions through which the tests reach
// the interface as an add-on does:
// - TQADDON-HEARD: what the callback and the hooks heard, as a list of "code:value"
//   texts (and forgets it);
// - TQADDON-WATCH: a database hook that hears "hook:" and the mode;
// - TQADDON-LEAVE: a database, a selection and a mouse hook, and reactors on the
//   drawing, the command stack and the editor, that the add-on does not take back
//   when it is unloaded (an add-on that does not clean up after itself);
// - TQADDON-REFUSE: with T a selection hook that refuses every object, with nil none;
// - TQADDON-MOUSE: the mouse hook for every button, which hears "mouse:" and the button;
// - TQADDON-EVAL: a LISP expression evaluated through ksx_invoke_lispW, its value;
// - TQADDON-ECHO: its arguments back as a list (ksx_getargsW, ksx_retlistW);
// - TQADDON-RET: one value of the kind named ("int" "real" "point" "str" "name"
//   "t" "nil" "void") through the ksx_ret* operation of that kind;
// - TQADDON-COMMAND: up to six texts sent as one command through ksx_commandW;
// - TQADDON-SSFREE: ksx_ssfree of a selection set, T when it was freed;
// - TQADDON-DIALOG: lends the interface object a dialog engine of the add-on's own
//   (kept when the add-on goes, as a careless add-on would) and loads a dialog
//   through dlg_DialogLoadW: the dialog's id from the engine.
// - TQADDON-TIMER, TQADDON-MODIFIER, TQADDON-IMAGE: the program's helpers for modules
//   (the timer functions, the active point modifier, the pixel size of a rectangle
//   through an image tracker).
// - TQADDON-DOCUMENT: what the active document answers through its kernel interface.
// - TQADDON-TOOLBAR "name" "label" "macro": a run-time tool bar on the main window with
//   one button that runs the macro, through the UI manager; the tool bar's object name.
//   TQADDON-UNTOOLBAR "object name": takes it away again.
// - TQADDON-CONTEXT "default"|"object"|"command" [name]: a user context menu of that
//   kind that adds the entry "Add-on <kind>" and hears "context:<kind>" and
//   "updated:<kind>"; TQADDON-UNCONTEXT with the same arguments removes it.
// - TQADDON-UIREACTOR: a UI reactor that hears "ui:" and what was made or destroyed.
// - TQADDON-GLCOLUMN: a palette drawn by the tool matrix's GL column.
// - TQADDON-THROWER: registers the command TQADDONTHROW, whose run throws an exception of
//   the standard library, as a faulty add-on command might; removed with the add-on.
// - TQADDON-LOADS: how many times the entry heard of a load.
// - TQADDON-UNLOAD: ksx_xunloadW of the add-on's own library from its own function; the
//   code it answered.
// - TQADDON-THREAD: a LINE through ksx_entmakeW and a list through ksx_buildlistW, both
//   from a thread of the add-on's own; the entmake code and 1 when the list was made.
// - TQADDON-THROWONUNLOAD: the entry throws when it hears of the unload.
// - C:TQADDONLINE: the command TQADDONLINE, which makes a LINE from 0,0 to 10,0.

#include "api/TqDialogEngine.h"
#include "api/KSXWrapper.h"
#include "ui/TqMatrixToolbarColumnGL.h"
#include "ui/TqMatrixToolbarEventFilter.h"

#include <Tq/CTqAPI.h>
#include <Tq/TqAddOnEntry.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUI.h>
#include <Tq/CTqUICollections.h>
#include <Tq/CTqUIToolbarItem.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqUserImageTracker.h>
#include <Tq/TqUserIOTimer.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDatabaseReactor.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEditorImpl.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdStaticRxObject.h>

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqGetPointModifier.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QToolBar>
#include <QWidget>
#include <QLabel>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kTestAddOnOk = 5100;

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

int testAddOnBoolean(bool value)
{
    return value ? g_testAddOnApi->ksx_rett() : g_testAddOnApi->ksx_retnil();
}

// (tqaddon-watch): registers the database hook; T when it was registered.
int testAddOnWatch()
{
    return testAddOnBoolean(g_testAddOnApi->ksx_setdbmodhookW(testAddOnDbHook, nullptr) == kTestAddOnOk);
}

bool g_testAddOnLeaveHooks = false;

int testAddOnSelectHook(const unsigned long*, const ksx_resbufW*)
{
    g_testAddOnHeard.push_back(L"select");
    return kTestAddOnOk;
}

int testAddOnRefusingHook(const unsigned long*, const ksx_resbufW*)
{
    return -5001;
}

int testAddOnMouseHook(int button, const double*, const double*)
{
    g_testAddOnHeard.push_back(L"mouse:" + std::to_wstring(button));
    return kTestAddOnOk;
}

// Reactors on the drawing, the command stack and the editor, as a C++ add-on puts
// them there; each hears what it is told.
class TestAddOnDrawingReactor : public OdDbDatabaseReactor
{
public:
    void objectAppended(const OdDbDatabase*, const OdDbObject*) override
    {
        g_testAddOnHeard.push_back(L"appended");
    }
};
class TestAddOnCommandReactor : public OdEdCommandStackReactor
{
public:
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override
    {
        g_testAddOnHeard.push_back(L"command");
    }
};
class TestAddOnEditorReactor : public OdEditorReactor
{
public:
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override
    {
        g_testAddOnHeard.push_back(L"editor");
    }
};
OdStaticRxObject<TestAddOnDrawingReactor> g_testAddOnDrawingReactor;
OdStaticRxObject<TestAddOnCommandReactor> g_testAddOnCommandReactor;
OdStaticRxObject<TestAddOnEditorReactor> g_testAddOnEditorReactor;

// (tqaddon-leave): every kind of hook and reactor, left in place when the add-on goes.
int testAddOnLeave()
{
    g_testAddOnLeaveHooks = true;
    bool set = g_testAddOnApi->ksx_setdbmodhookW(testAddOnDbHook, nullptr) == kTestAddOnOk &&
               g_testAddOnApi->ksx_setselecthookW(testAddOnSelectHook, nullptr) == kTestAddOnOk &&
               g_testAddOnApi->ksx_setmousehook(testAddOnMouseHook, 7) == kTestAddOnOk;
    if (OdDbDatabase* drawing = g_testAddOnApi->GetTqDatabase())
        drawing->addReactor(&g_testAddOnDrawingReactor);
    else
        set = false;
    odedRegCmds()->addReactor(&g_testAddOnCommandReactor);
    try
    {
        odedEditor()->addReactor(&g_testAddOnEditorReactor);
    }
    catch (const OdError&)
    {
        // Without the program's editor there is nothing to hear.
    }
    return testAddOnBoolean(set);
}

// The arguments of the current call; the caller frees them.
ksx_resbufW* testAddOnArguments()
{
    return g_testAddOnApi->ksx_getargsW();
}

// (tqaddon-refuse on): the refusing selection hook on or off.
int testAddOnRefuse()
{
    ksx_resbufW* args = testAddOnArguments();
    const bool on = args != nullptr && args->restype != 5019;
    g_testAddOnApi->ksx_relrbW(args);
    const int result = on ? g_testAddOnApi->ksx_setselecthookW(testAddOnRefusingHook, nullptr)
                          : g_testAddOnApi->ksx_delselecthook(testAddOnRefusingHook);
    return testAddOnBoolean(result == kTestAddOnOk);
}

// (tqaddon-mouse): the mouse hook for every button.
int testAddOnMouse()
{
    return testAddOnBoolean(g_testAddOnApi->ksx_setmousehook(testAddOnMouseHook, 7) == kTestAddOnOk);
}

// (tqaddon-eval "expression"): the expression's value; nil when it failed or was
// refused.
int testAddOnEval()
{
    ksx_resbufW* args = testAddOnArguments();
    ksx_resbufW* value = nullptr;
    const int status = args != nullptr && args->restype == 5005
                           ? g_testAddOnApi->ksx_invoke_lispW(args->resval.rstring, &value)
                           : -5001;
    g_testAddOnApi->ksx_relrbW(args);
    const int result = status == kTestAddOnOk && value != nullptr ? g_testAddOnApi->ksx_retvalW(value)
                                                                   : g_testAddOnApi->ksx_retnil();
    g_testAddOnApi->ksx_relrbW(value);
    return result;
}

// (tqaddon-echo ...): the arguments as a list.
int testAddOnEcho()
{
    ksx_resbufW* args = testAddOnArguments();
    const int result = g_testAddOnApi->ksx_retlistW(args);
    g_testAddOnApi->ksx_relrbW(args);
    return result;
}

// (tqaddon-ret "kind" [name]): one value of that kind.
int testAddOnRet()
{
    ksx_resbufW* args = testAddOnArguments();
    const std::wstring kind = args != nullptr && args->restype == 5005 ? args->resval.rstring : L"";
    unsigned long name[2] = {0, 0};
    if (args != nullptr && args->rbnext != nullptr && args->rbnext->restype == 5006)
    {
        name[0] = args->rbnext->resval.rlname[0];
        name[1] = args->rbnext->resval.rlname[1];
    }
    g_testAddOnApi->ksx_relrbW(args);
    const double point[3] = {1.5, 2.5, 3.5};
    if (kind == L"int")
        return g_testAddOnApi->ksx_retint(70000);
    if (kind == L"real")
        return g_testAddOnApi->ksx_retreal(2.25);
    if (kind == L"point")
        return g_testAddOnApi->ksx_retpoint(point);
    if (kind == L"str")
        return g_testAddOnApi->ksx_retstrW(L"add-on text");
    if (kind == L"name")
        return g_testAddOnApi->ksx_retname(name, 5006);
    if (kind == L"t")
        return g_testAddOnApi->ksx_rett();
    if (kind == L"void")
        return g_testAddOnApi->ksx_retvoid();
    return g_testAddOnApi->ksx_retnil();
}

// (tqaddon-command "LINE" "0,0" ...): the texts as one command; T when it ran.
int testAddOnCommand()
{
    ksx_resbufW* args = testAddOnArguments();
    const wchar_t* texts[6] = {L"", L"", L"", L"", L"", L""};
    int types[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    for (const ksx_resbufW* node = args; node != nullptr && count < 6; node = node->rbnext)
    {
        if (node->restype != 5005)
            continue;
        texts[count] = node->resval.rstring;
        types[count++] = 5005;
    }
    // The list ends at the first type 0: the unused places after it are not read.
    const int status = count == 0 ? -5001
                                  : g_testAddOnApi->ksx_commandW(types[0], texts[0], types[1], texts[1],
                                                                 types[2], texts[2], types[3], texts[3],
                                                                 types[4], texts[4], types[5], texts[5], 0);
    g_testAddOnApi->ksx_relrbW(args);
    return testAddOnBoolean(status == kTestAddOnOk);
}

// (tqaddon-ssfree set): T when the set was freed.
int testAddOnSsFree()
{
    ksx_resbufW* args = testAddOnArguments();
    const bool given = args != nullptr && args->restype == 5007;
    const int status = given ? g_testAddOnApi->ksx_ssfree(args->resval.rlname) : -5001;
    g_testAddOnApi->ksx_relrbW(args);
    return testAddOnBoolean(status == kTestAddOnOk);
}

// A dialog engine that knows one dialog, numbered 7; everything else it refuses.
class TestAddOnDialogEngine : public CTqDialogEngine
{
public:
    void BindDocument(CTqDocument*) override {}
    void Unbound(int) override {}
    void BindAPI(CTqAPI*) override {}
    void BindImages(CTqImages*) override {}
    int DialogLoad(const wchar_t*, int* id) override
    {
        if (id != nullptr)
            *id = 7;
        return kTestAddOnOk;
    }
    int DialogUnload(int) override { return kTestAddOnOk; }
    int DialogNewNarrowCallback(const wchar_t*, int, void (*)(void*), void**) override { return -5001; }
    int DialogNew(const wchar_t*, int, void (*)(void*), void**) override { return -5001; }
    int DialogNewPositionedNarrowCallback(const wchar_t*, int, void (*)(void*), int, int, void**) override
    {
        return -5001;
    }
    int DialogNewPositioned(const wchar_t*, int, void (*)(void*), int, int, void**) override { return -5001; }
    int DialogStart(void*, int*) override { return -5001; }
    int DialogDone(void*, int) override { return -5001; }
    int DialogDonePositioned(void*, int, int*, int*) override { return -5001; }
    int DialogTerm() override { return -5001; }
    int TileActionNarrowCallback(void*, const wchar_t*, void (*)(void*)) override { return -5001; }
    int TileAction(void*, const wchar_t*, void (*)(void*)) override { return -5001; }
    int TileSet(void*, const wchar_t*, const wchar_t*) override { return -5001; }
    int TileGet(void*, const wchar_t*, wchar_t*, int) override { return -5001; }
    int TileClientData(void*, const wchar_t*, void*) override { return -5001; }
    int TileMode(void*, const wchar_t*, short) override { return -5001; }
    int TileDimensions(void*, const wchar_t*, short*, short*) override { return -5001; }
    int TileSetFont(void*, const wchar_t*, const wchar_t*, int) override { return -5001; }
    int ListStart(void*, const wchar_t*, short, short) override { return -5001; }
    int ListAdd(const wchar_t*) override { return -5001; }
    int ListGet(void*, const wchar_t*, wchar_t*, int, int) override { return -5001; }
    int ListEnd() override { return -5001; }
    int ListSetTabStops(void*, const wchar_t*, const wchar_t*) override { return -5001; }
    int ListSetColumnWidth(void*, const wchar_t*, int, int) override { return -5001; }
    int SliderGet(void*, const wchar_t*, int*) override { return -5001; }
    int SliderSet(void*, const wchar_t*, int) override { return -5001; }
    int ImageStart(void*, const wchar_t*) override { return -5001; }
    int ImageEnd() override { return -5001; }
    int ImageVector(int, int, int, int, short) override { return -5001; }
    int ImageFill(int, int, int, int, short) override { return -5001; }
    int ImageBmp(int, int, int, int, const wchar_t*) override { return -5001; }
    int ImagePreviewBmp(int, int, int, int, const wchar_t*) override { return -5001; }
    int ImageWmf(int, int, int, int, const wchar_t*) override { return -5001; }
    int ImageSlide(int, int, int, int, const wchar_t*) override { return -5001; }
    int ImageLibrary(int, int, int, int, const wchar_t*) override { return -5001; }
};

TestAddOnDialogEngine g_testAddOnDialogEngine;

// (tqaddon-dialog): the id dlg_DialogLoadW gives through the lent engine; nil when
// the interface object takes no engine or the load failed.
int testAddOnDialog()
{
    // The object the add-on is given stands in front of the document's own.
    CTqDocument* document = g_testAddOnApi->GetTqDocument();
    auto* wrapper = dynamic_cast<CKSXWrapper*>(document != nullptr ? document->GetTqAPI() : nullptr);
    if (wrapper == nullptr)
        return g_testAddOnApi->ksx_retnil();
    wrapper->SetDialogEngine(&g_testAddOnDialogEngine);
    int id = 0;
    if (g_testAddOnApi->dlg_DialogLoadW(L"tqaddon.dcl", &id) != kTestAddOnOk)
        return g_testAddOnApi->ksx_retnil();
    return g_testAddOnApi->ksx_retint(id);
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

// (tqaddon-document): what the active document tells an add-on through its kernel
// interface, as 1 or 0: it has an input-point manager, the shared command log, and is
// inside a selection, a single pick, a drag; nil without a document.
int testAddOnDocument()
{
    CTqDocument* document = ACTIVE_DOCUMENT();
    if (document == nullptr)
        return g_testAddOnApi->ksx_retnil();
    return testAddOnReturnInts({document->GetTqInputPointManager() != nullptr,
                                document->GetHistory() != nullptr, document->IsInsideSelect(),
                                document->IsInsideEntsel(), document->IsInsideDragSequence()});
}

// The arguments of the current call as texts; other kinds are left out.
std::vector<std::wstring> testAddOnTexts()
{
    std::vector<std::wstring> texts;
    ksx_resbufW* args = g_testAddOnApi->ksx_getargsW();
    for (const ksx_resbufW* node = args; node != nullptr; node = node->rbnext)
        if (node->restype == 5005 && node->resval.rstring != nullptr)
            texts.emplace_back(node->resval.rstring);
    g_testAddOnApi->ksx_relrbW(args);
    return texts;
}

CTqUI* testAddOnUI()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr ? services->GetTqUI() : nullptr;
}

// The definition behind the button of each run-time tool bar, by object name.
std::map<std::wstring, CTqUIItemDefinition*> g_testAddOnToolbars;

// (tqaddon-toolbar "name" "label" "macro"): the object name of the new tool bar, nil
// when the UI manager made none (no main window).
int testAddOnToolbar()
{
    const std::vector<std::wstring> texts = testAddOnTexts();
    CTqUI* ui = testAddOnUI();
    if (ui == nullptr || texts.size() != 3)
        return g_testAddOnApi->ksx_retnil();
    const CTqString objectName = ui->CreateRuntimeToolbar(CTqString(texts[0].c_str()));
    if (objectName.empty())
        return g_testAddOnApi->ksx_retnil();
    // The new tool bar is the base group's with that object name.
    CTqUIToolbarItem* bar = nullptr;
    CTqUIGroup* base = ui->GetBaseGroup();
    CTqUIToolbarItemCollection* bars = base != nullptr ? base->GetToolbars() : nullptr;
    for (unsigned i = 0; bars != nullptr && i < bars->GetCount(); ++i)
        if (CTqUIToolbarItem* item = bars->GetItemAt(i); item != nullptr && item->GetObjectName() == objectName)
            bar = item;
    if (bar == nullptr)
    {
        ui->DestroyRuntimeToolbar(objectName);
        return g_testAddOnApi->ksx_retnil();
    }
    CTqUIItemDefinition* definition = ui->CreateRuntimeItemDefinition(ui->CreateUniqueID(), nullptr);
    definition->SetName(CTqString(texts[1].c_str()));
    definition->SetCommand(CTqString(texts[2].c_str()));
    CTqUIToolbarItem* button = ui->CreateRuntimeToolbarItem(CTqUI::kToolbarButton);
    button->SetName(CTqString(texts[1].c_str()));
    bar->GetChildren()->Add(button);
    button->SetDefinition(definition);
    g_testAddOnToolbars[objectName.std_wstr()] = definition;
    // Shown in the current workspace and on the window; the next update fills it.
    bar->SetVisible(true);
    CTqMainFrame* frame = GetTqSystemServices()->GetMainFrame();
    QWidget* window = frame != nullptr ? frame->GetQWidget() : nullptr;
    if (auto* widget = window != nullptr ? window->findChild<QToolBar*>(objectName.toQString()) : nullptr)
        widget->show();
    ui->Update(false);
    return g_testAddOnApi->ksx_retstrW(objectName.wide_str());
}

// Takes the button out of the tool bar and destroys it with the tool bar and its
// definition.
void testAddOnDropToolbar(CTqUI* ui, const std::wstring& objectName)
{
    auto found = g_testAddOnToolbars.find(objectName);
    if (found == g_testAddOnToolbars.end())
        return;
    CTqUIGroup* base = ui->GetBaseGroup();
    CTqUIToolbarItemCollection* bars = base != nullptr ? base->GetToolbars() : nullptr;
    for (unsigned i = 0; bars != nullptr && i < bars->GetCount(); ++i)
    {
        CTqUIToolbarItem* bar = bars->GetItemAt(i);
        if (bar == nullptr || bar->GetObjectName() != CTqString(objectName.c_str()))
            continue;
        while (bar->GetChildren()->GetCount() > 0)
        {
            CTqUIToolbarItem* button = bar->GetChildren()->GetItemAt(0u);
            bar->GetChildren()->Remove(button);
            ui->DestroyRuntimeToolbarItem(button);
        }
    }
    ui->DestroyRuntimeToolbar(CTqString(objectName.c_str()));
    ui->DestroyRuntimeItemDefinition(found->second);
    g_testAddOnToolbars.erase(found);
}

// (tqaddon-untoolbar "object name"): T when the add-on had made that tool bar.
int testAddOnUntoolbar()
{
    const std::vector<std::wstring> texts = testAddOnTexts();
    CTqUI* ui = testAddOnUI();
    if (ui == nullptr || texts.size() != 1 || g_testAddOnToolbars.count(texts[0]) == 0)
        return g_testAddOnApi->ksx_retnil();
    testAddOnDropToolbar(ui, texts[0]);
    return g_testAddOnApi->ksx_rett();
}

// A user context menu: one entry named after its kind.
class TestAddOnContext : public CTqUIContext
{
public:
    explicit TestAddOnContext(const wchar_t* kind) : m_kind(kind) {}

    bool OnCommand(CTqUIItemDefinition*) override { return false; }
    CTqUIMenuItem* GetMenuContext(const CTqString&, const OdArray<OdDbObjectId>&) override
    {
        g_testAddOnHeard.push_back(L"context:" + m_kind);
        CTqUI* ui = testAddOnUI();
        if (ui == nullptr)
            return nullptr;
        CTqUIMenuItem* entry = ui->CreateMenuItem(CTqUI::kMenuItem, CTqString(L""), CTqString(L""), CTqString(L""));
        entry->SetName(CTqString((L"Add-on " + m_kind).c_str()));
        return entry;
    }
    void OnUpdateMenu() override { g_testAddOnHeard.push_back(L"updated:" + m_kind); }

    std::wstring m_kind;
    std::wstring m_name;
    bool m_registered = false;
};

TestAddOnContext g_testAddOnDefaultContext(L"default");
TestAddOnContext g_testAddOnObjectContext(L"object");
TestAddOnContext g_testAddOnCommandContext(L"command");

void testAddOnRegisterContext(CTqUI* ui, TestAddOnContext& context, bool add)
{
    const CTqString name(context.m_name.c_str());
    if (&context == &g_testAddOnDefaultContext)
        add ? ui->AddUserDefaultContextMenu(&context) : ui->RemoveUserDefaultContextMenu(&context);
    else if (&context == &g_testAddOnObjectContext)
        add ? ui->AddUserObjectContextMenu(name, &context) : ui->RemoveUserObjectContextMenu(name, &context);
    else
        add ? ui->AddUserCommandContextMenu(name, &context) : ui->RemoveUserCommandContextMenu(name, &context);
    context.m_registered = add;
}

// (tqaddon-context kind [name]) and (tqaddon-uncontext kind [name]): T when the kind
// was known.
int testAddOnContextMenu(bool add)
{
    const std::vector<std::wstring> texts = testAddOnTexts();
    CTqUI* ui = testAddOnUI();
    if (ui == nullptr || texts.empty())
        return g_testAddOnApi->ksx_retnil();
    TestAddOnContext* context = texts[0] == L"default"   ? &g_testAddOnDefaultContext
                                : texts[0] == L"object"  ? &g_testAddOnObjectContext
                                : texts[0] == L"command" ? &g_testAddOnCommandContext
                                                         : nullptr;
    if (context == nullptr || (context != &g_testAddOnDefaultContext && texts.size() < 2))
        return g_testAddOnApi->ksx_retnil();
    if (context != &g_testAddOnDefaultContext)
        context->m_name = texts[1];
    testAddOnRegisterContext(ui, *context, add);
    return g_testAddOnApi->ksx_rett();
}
int testAddOnContext() { return testAddOnContextMenu(true); }
int testAddOnUncontext() { return testAddOnContextMenu(false); }

// Hears what the UI manager makes and destroys.
class TestAddOnUIReactor : public CTqUIReactor
{
public:
    void OnToolbarItemCreated(CTqUIToolbarItem*) override { g_testAddOnHeard.push_back(L"ui:toolbar"); }
    void OnItemDefinitionCreated(CTqUIItemDefinition*) override { g_testAddOnHeard.push_back(L"ui:definition"); }
    void OnMenuItemCreated(CTqUIMenuItem*) override { g_testAddOnHeard.push_back(L"ui:menu"); }
    void OnToolbarItemAboutToDestroy(CTqUIToolbarItem*) override
    {
        g_testAddOnHeard.push_back(L"ui:toolbar-gone");
    }
    void OnItemDefinitionAboutToDestroy(CTqUIItemDefinition*) override
    {
        g_testAddOnHeard.push_back(L"ui:definition-gone");
    }
    void OnToolbarWidgetCreated(const CTqUIToolbarItem*, QToolBar*) override
    {
        g_testAddOnHeard.push_back(L"ui:widget");
    }
};
TestAddOnUIReactor g_testAddOnUIReactor;
bool g_testAddOnUIReactorAdded = false;

// (tqaddon-uireactor): T when the reactor is registered.
int testAddOnUIReactorAdd()
{
    CTqUI* ui = testAddOnUI();
    if (ui == nullptr)
        return g_testAddOnApi->ksx_retnil();
    ui->AddUIReactor(&g_testAddOnUIReactor);
    g_testAddOnUIReactorAdded = true;
    return g_testAddOnApi->ksx_rett();
}

// What the add-on put into the UI manager must not outlive the library.
void testAddOnLeaveUI()
{
    CTqUI* ui = testAddOnUI();
    if (ui == nullptr)
        return;
    while (!g_testAddOnToolbars.empty())
        testAddOnDropToolbar(ui, g_testAddOnToolbars.begin()->first);
    for (TestAddOnContext* context :
         {&g_testAddOnDefaultContext, &g_testAddOnObjectContext, &g_testAddOnCommandContext})
        if (context->m_registered)
            testAddOnRegisterContext(ui, *context, false);
    if (g_testAddOnUIReactorAdded)
        ui->RemoveUIReactor(&g_testAddOnUIReactor);
    g_testAddOnUIReactorAdded = false;
}

// (tqaddon-glcolumn "text" ...): a palette docked at the right whose labels, one per text,
// a tool-matrix GL column draws over its gradient; the number of widgets the column
// keeps from painting themselves, nil without a main window or without OpenGL.
int testAddOnGlColumn()
{
    CTqMainFrame* frame = GetTqSystemServices()->GetMainFrame();
    if (frame == nullptr || !CTqMatrixToolbarColumnGL::IsOpenGLAvailable())
        return g_testAddOnApi->ksx_retnil();
    auto* column = new CTqMatrixToolbarColumnGL();
    int top = 4;
    ksx_resbufW* args = g_testAddOnApi->ksx_getargsW();
    for (const ksx_resbufW* arg = args; arg != nullptr; arg = arg->rbnext)
        if (arg->restype == 5005)
        {
            auto* label = new QLabel(QString::fromWCharArray(arg->resval.rstring), column);
            label->move(4, top);
            top += label->sizeHint().height() + 4;
        }
    g_testAddOnApi->ksx_relrbW(args);
    column->setMinimumSize(120, top);
    column->setupEventFilter(true);
    frame->AddDockableWidget(column, 2, 15, CTqString(L"GL Column"), CTqString(L"TqAddOnGlColumn"),
                             -1, -1, -1, -1, 160, top, true);
    return g_testAddOnApi->ksx_retint(int(column->eventFilter()->installedOn().size()));
}

// The command of TQADDON-THROWER.
class TestAddOnThrowingCommand : public OdEdCommand
{
public:
    const OdString groupName() const override { return OdString(L"TQTESTADDON"); }
    const OdString globalName() const override { return OdString(L"TQADDONTHROW"); }
    const OdString localName() const override { return globalName(); }
    void execute(OdEdCommandContext*) override
    {
        throw std::runtime_error("the add-on's command broke");
    }
};
OdStaticRxObject<TestAddOnThrowingCommand> g_testAddOnThrowingCommand;
bool g_testAddOnThrowingCommandAdded = false;

int testAddOnThrower()
{
    if (!g_testAddOnThrowingCommandAdded)
        odedRegCmds()->addCommand(&g_testAddOnThrowingCommand);
    g_testAddOnThrowingCommandAdded = true;
    return g_testAddOnApi->ksx_rett();
}

int g_testAddOnLoads = 0;
bool g_testAddOnThrowOnUnload = false;

int testAddOnLoads()
{
    return g_testAddOnApi->ksx_retint(g_testAddOnLoads);
}

int testAddOnUnloadSelf()
{
    return g_testAddOnApi->ksx_retint(g_testAddOnApi->ksx_xunloadW(L"libTqTestAddOn.so"));
}

// A LINE from 0,0 to 10,0 through the interface; its code.
int testAddOnMakeLine()
{
    const double from[3] = {0.0, 0.0, 0.0};
    const double to[3] = {10.0, 0.0, 0.0};
    ksx_resbufW* list = g_testAddOnApi->ksx_buildlistW(5020, L"LINE", 10, from, 11, to, 0);
    const int result = g_testAddOnApi->ksx_entmakeW(list);
    g_testAddOnApi->ksx_relrbW(list);
    return result;
}

int testAddOnThread()
{
    const double from[3] = {0.0, 5.0, 0.0};
    const double to[3] = {10.0, 5.0, 0.0};
    ksx_resbufW* line = g_testAddOnApi->ksx_buildlistW(5020, L"LINE", 10, from, 11, to, 0);
    int made = 0;
    int built = 0;
    std::thread other([&] {
        made = g_testAddOnApi->ksx_entmakeW(line);
        ksx_resbufW* list = g_testAddOnApi->ksx_buildlistW(5003, 1, 0);
        built = list != nullptr ? 1 : 0;
    });
    other.join();
    g_testAddOnApi->ksx_relrbW(line);
    return testAddOnReturnInts({made, built});
}

int testAddOnThrowOnUnload()
{
    g_testAddOnThrowOnUnload = true;
    return g_testAddOnApi->ksx_rett();
}

int testAddOnLineCommand()
{
    testAddOnMakeLine();
    return g_testAddOnApi->ksx_retvoid();
}

struct TestAddOnFunction
{
    const wchar_t* name;
    int (*function)();
};
const TestAddOnFunction kTestAddOnFunctions[] = {
    {L"tqaddon-watch", testAddOnWatch},   {L"tqaddon-leave", testAddOnLeave},
    {L"tqaddon-refuse", testAddOnRefuse}, {L"tqaddon-mouse", testAddOnMouse},
    {L"tqaddon-eval", testAddOnEval},     {L"tqaddon-echo", testAddOnEcho},
    {L"tqaddon-ret", testAddOnRet},       {L"tqaddon-command", testAddOnCommand},
    {L"tqaddon-ssfree", testAddOnSsFree}, {L"tqaddon-dialog", testAddOnDialog},
    {L"tqaddon-timer", testAddOnTimer},   {L"tqaddon-modifier", testAddOnModifier},
    {L"tqaddon-image", testAddOnImage},   {L"tqaddon-document", testAddOnDocument},
    {L"tqaddon-toolbar", testAddOnToolbar}, {L"tqaddon-untoolbar", testAddOnUntoolbar},
    {L"tqaddon-context", testAddOnContext}, {L"tqaddon-uncontext", testAddOnUncontext},
    {L"tqaddon-uireactor", testAddOnUIReactorAdd},
    {L"tqaddon-glcolumn", testAddOnGlColumn},
    {L"tqaddon-thrower", testAddOnThrower},
    {L"tqaddon-loads", testAddOnLoads},
    {L"tqaddon-unload", testAddOnUnloadSelf},
    {L"tqaddon-thread", testAddOnThread},
    {L"tqaddon-throwonunload", testAddOnThrowOnUnload},
    {L"c:tqaddonline", testAddOnLineCommand},
};
} // namespace

TQ_ADDON_ENTRY(CTqAPI* api, int reason)
{
    if (reason != kTqAddOnLoad)
    {
        // The hook must not outlive the library that holds it, unless the test wants
        // to see the program take it out.
        if (g_testAddOnApi != nullptr && !g_testAddOnLeaveHooks)
        {
            g_testAddOnApi->ksx_deldbmodhook(testAddOnDbHook);
            g_testAddOnApi->ksx_delselecthook(testAddOnRefusingHook);
            if (g_testAddOnApi->ksx_ismousehook() > 0)
                g_testAddOnApi->ksx_delmousehook();
        }
        testAddOnLeaveUI();
        // The command's code goes with the library.
        if (g_testAddOnThrowingCommandAdded)
            odedRegCmds()->removeGroup(OdString(L"TQTESTADDON"));
        g_testAddOnThrowingCommandAdded = false;
        g_testAddOnLeaveHooks = false;
        g_testAddOnApi = nullptr;
        g_testAddOnHeard.clear();
        g_testAddOnLoads = 0;
        if (g_testAddOnThrowOnUnload)
        {
            g_testAddOnThrowOnUnload = false;
            throw std::runtime_error("the add-on's unload broke");
        }
        return kTestAddOnOk;
    }
    if (api == nullptr)
        return -5001;
    ++g_testAddOnLoads;
    g_testAddOnApi = api;
    api->ksx_registerW(L"TQTESTADDON", L"libTqTestAddOn.so");
    api->ksx_register_paramW(L"TQTESTADDON", L"NOTIFYW",
                             reinterpret_cast<unsigned long>(&testAddOnNotified));
    for (const TestAddOnFunction& entry : kTestAddOnFunctions)
        api->ksx_register_funcW(entry.name, entry.function);
    return api->ksx_register_funcW(L"tqaddon-heard", testAddOnHeard);
}
