// Dialogs through the interface: the dialog-description library reached through the
// dcl operations with the LISP engine told of dialogs made, started and ended; the
// narrow getters cut to the caller's buffer; the second family fails without a lent
// dialog engine and reaches the engine's operations when one is lent; and LISP
// programs that run a dialog headless from a script.

#include "ApiTestSupport.h"
#include "LispBridgeTestSupport.h"

#include "api/TqDialogEngine.h"
#include "api/KSXWrapper.h"

#include <StandIn/Reset.h>
#include <TqDCL/StandInHooks.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The tests depend on these keys and on the label "Name". The script in the LISP test presses
// "accept", a button that comes from ok_cancel and not from a tile written out here.
const char* const kDialogsTestDcl = R"(
ask : dialog {
  label = "Ask";
  : edit_box { key = "name"; label = "Name"; }
  : list_box { key = "items"; }
  ok_cancel;
}
)";

// Stands in for an engine's text answer and cuts it like a real getter: at most size - 1 of the 12
// characters are copied and a terminator follows. A size of 8 gives "abcdefg", and a size of 3
// gives "ab".
int dialogsTestFill(wchar_t* buffer, int size)
{
    const std::wstring text = L"abcdefghijkl";
    if (buffer == nullptr || size < 1)
        return -5001;
    // Subtracting before the cast is sound because sizes below 1 have already been turned away; a
    // size of 0 would otherwise become -1 and then a huge unsigned count.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    text.copy(buffer, count);
    buffer[count] = L'\0';
    return 5100;
}

// Records the operations the interface object reaches.
class DialogsTestEngine : public CTqDialogEngine
{
public:
    // Names are kept in call order, and tests compare the whole vector, so an extra, missing or
    // reordered call fails. Tests clear it between phases.
    std::vector<std::string> calls;
    // Returned by the operations with an int result, except TileGet and ListGet, which return what
    // dialogsTestFill gives. A test can change it to see whether the code comes through the
    // interface unaltered.
    int result = 5100;

    // A null argument gets its own entry, because letting the engine go is signalled by the same
    // calls with null pointers, and the two phases must be told apart.
    void BindDocument(CTqDocument* document) override
    {
        calls.push_back(document != nullptr ? "BindDocument" : "BindDocument(null)");
    }
    void Unbound(int reason) override { calls.push_back("Unbound " + std::to_string(reason)); }
    void BindAPI(CTqAPI* api) override { calls.push_back(api != nullptr ? "BindAPI" : "BindAPI(null)"); }
    void BindImages(CTqImages* images) override
    {
        calls.push_back(images != nullptr ? "BindImages" : "BindImages(null)");
    }
    // The id place is left unwritten, so a caller's id keeps the value it had before.
    int DialogLoad(const wchar_t*, int*) override
    {
        calls.push_back("DialogLoad");
        return result;
    }
    int DialogUnload(int) override
    {
        calls.push_back("DialogUnload");
        return result;
    }
    // Recorded under a different name from DialogNew, although the parameters are the same, so
    // that a test can see which of the two a call was routed to.
    int DialogNewNarrowCallback(const wchar_t*, int, void (*)(void*), void**) override
    {
        calls.push_back("DialogNewNarrowCallback");
        return result;
    }
    int DialogNew(const wchar_t*, int, void (*)(void*), void**) override
    {
        calls.push_back("DialogNew");
        return result;
    }
    int DialogNewPositionedNarrowCallback(const wchar_t*, int, void (*)(void*), int, int, void**) override
    {
        calls.push_back("DialogNewPositionedNarrowCallback");
        return result;
    }
    int DialogNewPositioned(const wchar_t*, int, void (*)(void*), int, int, void**) override
    {
        calls.push_back("DialogNewPositioned");
        return result;
    }
    int DialogStart(void*, int*) override
    {
        calls.push_back("DialogStart");
        return result;
    }
    int DialogDone(void*, int) override
    {
        calls.push_back("DialogDone");
        return result;
    }
    int DialogDonePositioned(void*, int, int*, int*) override
    {
        calls.push_back("DialogDonePositioned");
        return result;
    }
    int DialogTerm() override
    {
        calls.push_back("DialogTerm");
        return result;
    }
    // Kept apart from TileAction for the same reason as the two ways of making a dialog: only the
    // recorded name shows which kind of callback was announced.
    int TileActionNarrowCallback(void*, const wchar_t*, void (*)(void*)) override
    {
        calls.push_back("TileActionNarrowCallback");
        return result;
    }
    int TileAction(void*, const wchar_t*, void (*)(void*)) override
    {
        calls.push_back("TileAction");
        return result;
    }
    int TileSet(void*, const wchar_t*, const wchar_t*) override
    {
        calls.push_back("TileSet");
        return result;
    }
    // Ignores the result field and answers with real text, so the conversion and cutting done on
    // the way back to a narrow caller can be checked.
    int TileGet(void*, const wchar_t*, wchar_t* buffer, int size) override
    {
        calls.push_back("TileGet");
        return dialogsTestFill(buffer, size);
    }
    int TileClientData(void*, const wchar_t*, void*) override
    {
        calls.push_back("TileClientData");
        return result;
    }
    int TileMode(void*, const wchar_t*, short) override
    {
        calls.push_back("TileMode");
        return result;
    }
    int TileDimensions(void*, const wchar_t*, short*, short*) override
    {
        calls.push_back("TileDimensions");
        return result;
    }
    int TileSetFont(void*, const wchar_t*, const wchar_t*, int) override
    {
        calls.push_back("TileSetFont");
        return result;
    }
    int ListStart(void*, const wchar_t*, short, short) override
    {
        calls.push_back("ListStart");
        return result;
    }
    int ListAdd(const wchar_t*) override
    {
        calls.push_back("ListAdd");
        return result;
    }
    // Takes the same path as TileGet and ignores the item index, so any item reads as the same
    // text.
    int ListGet(void*, const wchar_t*, wchar_t* buffer, int size, int) override
    {
        calls.push_back("ListGet");
        return dialogsTestFill(buffer, size);
    }
    int ListEnd() override
    {
        calls.push_back("ListEnd");
        return result;
    }
    int ListSetTabStops(void*, const wchar_t*, const wchar_t*) override
    {
        calls.push_back("ListSetTabStops");
        return result;
    }
    int ListSetColumnWidth(void*, const wchar_t*, int, int) override
    {
        calls.push_back("ListSetColumnWidth");
        return result;
    }
    int SliderGet(void*, const wchar_t*, int*) override
    {
        calls.push_back("SliderGet");
        return result;
    }
    int SliderSet(void*, const wchar_t*, int) override
    {
        calls.push_back("SliderSet");
        return result;
    }
    int ImageStart(void*, const wchar_t*) override
    {
        calls.push_back("ImageStart");
        return result;
    }
    int ImageEnd() override
    {
        calls.push_back("ImageEnd");
        return result;
    }
    int ImageVector(int, int, int, int, short) override
    {
        calls.push_back("ImageVector");
        return result;
    }
    int ImageFill(int, int, int, int, short) override
    {
        calls.push_back("ImageFill");
        return result;
    }
    int ImageBmp(int, int, int, int, const wchar_t*) override
    {
        calls.push_back("ImageBmp");
        return result;
    }
    int ImagePreviewBmp(int, int, int, int, const wchar_t*) override
    {
        calls.push_back("ImagePreviewBmp");
        return result;
    }
    int ImageWmf(int, int, int, int, const wchar_t*) override
    {
        calls.push_back("ImageWmf");
        return result;
    }
    int ImageSlide(int, int, int, int, const wchar_t*) override
    {
        calls.push_back("ImageSlide");
        return result;
    }
    int ImageLibrary(int, int, int, int, const wchar_t*) override
    {
        calls.push_back("ImageLibrary");
        return result;
    }
};

// Hears the dialog notifications the interface object gives the LISP engine.
class DialogsTestLisp : public fakelisp::RecordingEngine
{
public:
    // Appends to the record inherited from the base engine. A null dialog is written differently,
    // so the plain "new" in an expected list also proves that a dialog pointer was passed.
    void NewDialog(void* dialog) override { calls.push_back(dialog != nullptr ? "new" : "new(null)"); }
    void DialogStarted() override { calls.push_back("started"); }
    void DialogsEnded() override { calls.push_back("ended"); }
};

// Joins a drawing, a recording LISP engine and a dialog file on disk. The LISP module has to be in
// the services before the base set-up, and the wrapper can be taken from the interface object only
// after it.
class ApiDialogsTest : public apitest::DrawingApi
{
protected:
    void SetUp() override
    {
        standin::resetAll();
        engines.engine = &lisp;
        services.lispModule = &engines;
        DrawingApi::SetUp();
        // The dcl and dlg calls are made through the concrete class. The cast gives null if the
        // interface object is of another kind, and the assertion then keeps the test body from
        // running.
        wrapper = dynamic_cast<CKSXWrapper*>(api);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_TRUE(folder.isValid());
        file = folder.filePath("ask.dcl").toStdWString();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete when a test loads it.
        std::ofstream(folder.filePath("ask.dcl").toStdString()) << kDialogsTestDcl;
        // Drops whatever was recorded during set-up, so expected lists begin with the test's own
        // calls.
        lisp.calls.clear();
    }
    void TearDown() override
    {
        DrawingApi::TearDown();
        // Cleared only after the base tear-down, so the module stays reachable while that runs,
        // and before the members it points to are destroyed.
        services.lispModule = nullptr;
        standin::resetAll();
    }

    // Declared before the module that holds its address. Members are destroyed in reverse order,
    // so the engine outlives the module.
    DialogsTestLisp lisp;
    fakelisp::EngineModule engines;
    CKSXWrapper* wrapper = nullptr;
    QTemporaryDir folder;
    std::wstring file;
};

TEST_F(ApiDialogsTest, TheLispEngineHearsOfDialogsMadeStartedAndEnded)
{
    int id = 0;
    ASSERT_EQ(wrapper->dcl_load_dialogW(file.c_str(), &id), 5100);
    void* dialog = nullptr;
    // The file is loaded but holds no dialog of this name. The record must stay empty, which means
    // the notification depends on the dialog really having been made.
    EXPECT_EQ(wrapper->dcl_new_dialogW(L"nosuch", id, nullptr, &dialog), -5001);
    EXPECT_TRUE(lisp.calls.empty()) << "a dialog that was not made is not told";
    ASSERT_EQ(wrapper->dcl_new_dialogW(L"ask", id, nullptr, &dialog), 5100);
    // Starts at -1 so that the 0 expected after the successful start must have been written by it.
    int status = -1;
    EXPECT_EQ(wrapper->dcl_start_dialog(nullptr, &status), -5001);
    EXPECT_EQ(wrapper->dcl_start_dialog(dialog, &status), 5100);
    EXPECT_EQ(status, 0) << "headless without a script";
    EXPECT_EQ(wrapper->dcl_term_dialog(), 5100);
    // Two "started" entries are expected although just one of the two starts succeeded: the one
    // refused for its null dialog comes first. The single "new" belongs to the dialog that was
    // found.
    const std::vector<std::string> expected = {"new", "started", "started", "ended"};
    EXPECT_EQ(lisp.calls, expected);
    EXPECT_EQ(wrapper->dcl_unload_dialog(id), 5100);
    // The first unload uses up the id, so a second one with the same id is refused.
    EXPECT_EQ(wrapper->dcl_unload_dialog(id), -5001);
}

TEST_F(ApiDialogsTest, NarrowFormsConvertAndCutToTheBuffer)
{
    int id = 0;
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData stays valid for the whole call.
    ASSERT_EQ(wrapper->dcl_load_dialogA(folder.filePath("ask.dcl").toLocal8Bit().constData(), &id), 5100);
    void* dialog = nullptr;
    ASSERT_EQ(wrapper->dcl_new_dialogA("ask", id, nullptr, &dialog), 5100);
    EXPECT_EQ(lisp.calls, std::vector<std::string>{"new"});
    // Eleven characters, longer than either buffer below, so both reads have to cut.
    ASSERT_EQ(wrapper->dcl_set_tileA(dialog, "name", "abcdefghijk"), 5100);
    char narrow[8];
    // Filled with a visible character so that comparing the text as a string works only if the
    // getter writes its own terminator: seven characters and then the zero.
    std::memset(narrow, 'x', sizeof narrow);
    EXPECT_EQ(wrapper->dcl_get_tileA(dialog, "name", narrow, 8), 5100);
    EXPECT_EQ(std::string(narrow), "abcdefg");
    // The size counts characters and not bytes: 4 leaves room for "abc" and the terminator.
    wchar_t wide[4];
    EXPECT_EQ(wrapper->dcl_get_tileW(dialog, L"name", wide, 4), 5100);
    EXPECT_EQ(std::wstring(wide), L"abc");
    EXPECT_EQ(wrapper->dcl_get_attrA(dialog, "name", "label", narrow, 8), 5100);
    EXPECT_EQ(std::string(narrow), "Name");
    // Order matters here. Starting names the dialog and the list, while adding and ending carry
    // neither, so they work on the list that was started last.
    ASSERT_EQ(wrapper->dcl_start_listA(dialog, "items", 3, 0), 5100);
    ASSERT_EQ(wrapper->dcl_add_listA("first"), 5100);
    ASSERT_EQ(wrapper->dcl_end_list(), 5100);
    // The final 0 is the position of the item, counted from zero, and picks the one just added.
    // Its five characters fit the buffer uncut.
    EXPECT_EQ(wrapper->dcl_get_list_stringA(dialog, "items", narrow, 8, 0), 5100);
    EXPECT_EQ(std::string(narrow), "first");
    // Two separate refusals: a key that the dialog lacks, and a null buffer for a key that exists.
    EXPECT_EQ(wrapper->dcl_get_tileA(dialog, "nosuch", narrow, 8), -5001);
    EXPECT_EQ(wrapper->dcl_get_tileA(dialog, "name", nullptr, 8), -5001);
}

TEST_F(ApiDialogsTest, WithoutAnEngineTheSecondFamilyFails)
{
    char narrow[8] = "";
    wchar_t wide[8] = L"";
    int value = 0;
    short w = 0;
    void* handle = nullptr;
    // The calls are stored and run later in one loop, so a single check covers them. The captured
    // places are real, which leaves null handles and the absence of an engine as what the calls
    // meet. Both the narrow and wide forms are listed where an operation has two.
    const std::vector<std::function<int()>> calls = {
        [&] { return wrapper->dlg_DialogLoadA("x", &value); },
        [&] { return wrapper->dlg_DialogLoadW(L"x", &value); },
        [&] { return wrapper->dlg_DialogUnload(1); },
        [&] { return wrapper->dlg_DialogNewA("x", 1, nullptr, &handle); },
        [&] { return wrapper->dlg_DialogNewW(L"x", 1, nullptr, &handle); },
        [&] { return wrapper->dlg_DialogNewPositionedA("x", 1, nullptr, 0, 0, &handle); },
        [&] { return wrapper->dlg_DialogNewPositionedW(L"x", 1, nullptr, 0, 0, &handle); },
        [&] { return wrapper->dlg_DialogStart(nullptr, &value); },
        [&] { return wrapper->dlg_DialogDone(nullptr, 1); },
        [&] { return wrapper->dlg_DialogDonePositioned(nullptr, 1, &value, &value); },
        [&] { return wrapper->dlg_DialogTerm(); },
        [&] { return wrapper->dlg_TileActionA(nullptr, "k", nullptr); },
        [&] { return wrapper->dlg_TileActionW(nullptr, L"k", nullptr); },
        [&] { return wrapper->dlg_TileSetA(nullptr, "k", "v"); },
        [&] { return wrapper->dlg_TileSetW(nullptr, L"k", L"v"); },
        [&] { return wrapper->dlg_TileGetA(nullptr, "k", narrow, 8); },
        [&] { return wrapper->dlg_TileGetW(nullptr, L"k", wide, 8); },
        [&] { return wrapper->dlg_TileClientDataA(nullptr, "k", nullptr); },
        [&] { return wrapper->dlg_TileClientDataW(nullptr, L"k", nullptr); },
        [&] { return wrapper->dlg_TileModeA(nullptr, "k", 0); },
        [&] { return wrapper->dlg_TileModeW(nullptr, L"k", 0); },
        [&] { return wrapper->dlg_TileDimensionsA(nullptr, "k", &w, &w); },
        [&] { return wrapper->dlg_TileDimensionsW(nullptr, L"k", &w, &w); },
        [&] { return wrapper->dlg_TileSetFontA(nullptr, "k", "f", 8); },
        [&] { return wrapper->dlg_TileSetFontW(nullptr, L"k", L"f", 8); },
        [&] { return wrapper->dlg_ListStartA(nullptr, "k", 3, 0); },
        [&] { return wrapper->dlg_ListStartW(nullptr, L"k", 3, 0); },
        [&] { return wrapper->dlg_ListAddA("i"); },
        [&] { return wrapper->dlg_ListAddW(L"i"); },
        [&] { return wrapper->dlg_ListGetA(nullptr, "k", narrow, 8, 0); },
        [&] { return wrapper->dlg_ListGetW(nullptr, L"k", wide, 8, 0); },
        [&] { return wrapper->dlg_ListEnd(); },
        [&] { return wrapper->dlg_ListSetTabStopsA(nullptr, "k", "1"); },
        [&] { return wrapper->dlg_ListSetTabStopsW(nullptr, L"k", L"1"); },
        [&] { return wrapper->dlg_ListSetColumnWidthA(nullptr, "k", 0, 1); },
        [&] { return wrapper->dlg_ListSetColumnWidthW(nullptr, L"k", 0, 1); },
        [&] { return wrapper->dlg_SliderGetA(nullptr, "k", &value); },
        [&] { return wrapper->dlg_SliderGetW(nullptr, L"k", &value); },
        [&] { return wrapper->dlg_SliderSetA(nullptr, "k", 1); },
        [&] { return wrapper->dlg_SliderSetW(nullptr, L"k", 1); },
        [&] { return wrapper->dlg_ImageStartA(nullptr, "k"); },
        [&] { return wrapper->dlg_ImageStartW(nullptr, L"k"); },
        [&] { return wrapper->dlg_ImageEnd(); },
        [&] { return wrapper->dlg_ImageVector(0, 0, 1, 1, 1); },
        [&] { return wrapper->dlg_ImageFill(0, 0, 1, 1, 1); },
        [&] { return wrapper->dlg_ImageBmpA(0, 0, 1, 1, "f"); },
        [&] { return wrapper->dlg_ImageBmpW(0, 0, 1, 1, L"f"); },
        [&] { return wrapper->dlg_ImagePreviewBmpA(0, 0, 1, 1, "f"); },
        [&] { return wrapper->dlg_ImagePreviewBmpW(0, 0, 1, 1, L"f"); },
        [&] { return wrapper->dlg_ImageWmfA(0, 0, 1, 1, "f"); },
        [&] { return wrapper->dlg_ImageWmfW(0, 0, 1, 1, L"f"); },
        [&] { return wrapper->dlg_ImageSlideA(0, 0, 1, 1, "f"); },
        [&] { return wrapper->dlg_ImageSlideW(0, 0, 1, 1, L"f"); },
        [&] { return wrapper->dlg_ImageLibraryA(0, 0, 1, 1, "f"); },
        [&] { return wrapper->dlg_ImageLibraryW(0, 0, 1, 1, L"f"); },
    };
    // Guards the list itself: an entry dropped by mistake would otherwise go unnoticed, since the
    // loop checks just what it finds.
    ASSERT_EQ(calls.size(), 55u);
    for (std::size_t k = 0; k < calls.size(); ++k)
        EXPECT_EQ(calls[k](), -5001) << k;
    // Checked once after the whole run, so a refusal that left an error number behind in the
    // drawing would show here.
    EXPECT_EQ(drawing->getERRNO(), 0);
}

TEST_F(ApiDialogsTest, ALentEngineIsBoundAndReached)
{
    // Lives on the test's stack while the wrapper keeps using it, so it must be let go before the
    // test returns. Taking the database away further down does that.
    DialogsTestEngine engine;
    wrapper->SetDialogEngine(&engine);
    // Lending binds at once and in this order: document, images, then the interface object. The
    // plain entries also show that none of the three was null.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"BindDocument", "BindImages", "BindAPI"}));
    engine.calls.clear();
    int id = 0;
    EXPECT_EQ(wrapper->dlg_DialogLoadA("x.dcl", &id), 5100);
    // The narrow form must arrive as DialogNewNarrowCallback and the wide one as DialogNew. The
    // engine takes wide text in both, so the name is converted on the way and the callback kind is
    // told by the operation chosen.
    EXPECT_EQ(wrapper->dlg_DialogNewA("x", 1, nullptr, nullptr), 5100);
    EXPECT_EQ(wrapper->dlg_DialogNewW(L"x", 1, nullptr, nullptr), 5100);
    EXPECT_EQ(wrapper->dlg_TileActionA(nullptr, "k", nullptr), 5100);
    // A number unlike the usual success and failure codes, to show that the engine's answer is
    // passed on as it is. The two getters below are unaffected because they do not use this field.
    engine.result = 42;
    EXPECT_EQ(wrapper->dlg_ImageFill(0, 0, 1, 1, 1), 42);
    char narrow[8];
    // The engine fills wide text and the caller receives narrow text. With room for 8, seven
    // characters come back.
    EXPECT_EQ(wrapper->dlg_TileGetA(nullptr, "k", narrow, 8), 5100);
    EXPECT_EQ(std::string(narrow), "abcdefg");
    // The size passed is 3 although the array holds 8, so the cut must follow the argument: two
    // characters and a terminator.
    EXPECT_EQ(wrapper->dlg_ListGetA(nullptr, "k", narrow, 3, 0), 5100);
    EXPECT_EQ(std::string(narrow), "ab");
    const std::vector<std::string> reached = {"DialogLoad", "DialogNewNarrowCallback", "DialogNew",
                                              "TileActionNarrowCallback", "ImageFill", "TileGet", "ListGet"};
    EXPECT_EQ(engine.calls, reached);
    engine.calls.clear();
    // Taking the database away also releases the engine. It hears of the null document first, then
    // the reason, then the null images and interface object, and later dlg calls fail as if none
    // had been lent.
    wrapper->SetDatabase(nullptr);
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"BindDocument(null)", "Unbound 0", "BindImages(null)",
                                                       "BindAPI(null)"}));
    EXPECT_EQ(wrapper->dlg_DialogTerm(), -5001) << "unbinding lets the engine go";
    // Gives the wrapper its document back before the fixture's tear-down runs.
    wrapper->SetDatabase(document);
}

class ApiDialogsLispTest : public lispbridgetest::LispBridgeFixture
{
protected:
    void SetUp() override
    {
        standin::resetAll();
        LispBridgeFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        std::ofstream(folder.filePath("ask.dcl").toStdString()) << kDialogsTestDcl;
    }
    void TearDown() override
    {
        LispBridgeFixture::TearDown();
        standin::resetAll();
    }
    // QDir joins with a forward slash, which matters because the path is pasted into a LISP
    // string, where a backslash would begin an escape.
    std::wstring path() const { return QDir(folder.path()).filePath("ask.dcl").toStdWString(); }
    QTemporaryDir folder;
};

TEST_F(ApiDialogsLispTest, ALispProgramRunsADialogFromAScript)
{
    using Step = standin::dcl::Step;
    // The steps are queued before the program runs and are played when it starts the dialog: first
    // the edit box is changed to "hello", then the accept button is pressed.
    standin::dcl::script().push({Step::Kind::SetTile, L"name", L"hello", 0});
    standin::dcl::script().push({Step::Kind::Press, L"accept", L"", 0});
    // Inside the action the quotes are escaped twice, once for C++ and once for LISP, since the
    // action is itself a LISP string. The list calls must stay between new_dialog and
    // start_dialog, because they fill the dialog that is current.
    const std::wstring program =
        L"(setq id (load_dialog \"" + path() +
        L"\"))"
        L"(new_dialog \"ask\" id)"
        L"(set_tile \"name\" \"start\")"
        L"(start_list \"items\") (add_list \"one\") (add_list \"two\") (end_list)"
        L"(setq before (get_tile \"name\"))"
        L"(action_tile \"accept\" \"(setq got (get_tile \\\"name\\\") key $key) (done_dialog 5)\")"
        L"(setq status (start_dialog))"
        L"(unload_dialog id)";
    ASSERT_EQ(evaluate(program.c_str()), 5100);
    // Each symbol is read back as a type code, a colon and the value. This one was saved before
    // the dialog started, so it shows the program's own text and not the scripted one.
    EXPECT_EQ(symbol(L"before"), std::vector<std::string>{"5005:start"});
    // Read inside the action, after the scripted change, so "hello" has replaced "start".
    EXPECT_EQ(symbol(L"got"), std::vector<std::string>{"5005:hello"});
    EXPECT_EQ(symbol(L"key"), std::vector<std::string>{"5005:accept"});
    // The 5 given to done_dialog in the action travels out as the value of start_dialog.
    EXPECT_EQ(symbol(L"status"), std::vector<std::string>{"5003:5"});
}

TEST_F(ApiDialogsLispTest, LispDialogRefusals)
{
    // The refusals are saved in symbols, so one program can cover a missing file, an unknown
    // dialog name and a dialog started with no scripted steps.
    const std::wstring program = L"(setq missing (load_dialog \"no-such-file.dcl\"))"
                                 L"(setq id (load_dialog \"" +
                                 path() +
                                 L"\"))"
                                 L"(setq none (new_dialog \"nosuch\" id))"
                                 L"(new_dialog \"ask\" id)"
                                 L"(setq cancelled (start_dialog))";
    // Success is required of the program as a whole: a failed load or an unknown dialog gives a
    // value to test and does not stop the evaluation.
    ASSERT_EQ(evaluate(program.c_str()), 5100);
    EXPECT_EQ(symbol(L"missing"), std::vector<std::string>{"5003:-1"});
    // This answer is a bare code with no value after it, unlike the failed load, which gives the
    // number -1.
    EXPECT_EQ(symbol(L"none"), std::vector<std::string>{"5019"});
    EXPECT_EQ(symbol(L"cancelled"), std::vector<std::string>{"5003:0"});
    // The program above has already started and finished its one dialog, so this start has nothing
    // to work on. Here the evaluation itself fails, instead of giving back a value.
    EXPECT_NE(evaluate(L"(start_dialog)"), 5100) << "no dialog left to start";
}
} // namespace
