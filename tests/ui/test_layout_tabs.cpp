// The layout tabs of a document window over a real drawing: what choosing a tab, the
// context menu and the in-place editor send, the names they propose, and the move/copy
// and rename dialogs of the sheets.

#include "DrawingWindowSupport.h"
#include "commands/TqCommandRoadBridge.h"
#include "ApplicationTestSupport.h"

#include "macros/TqActionRecorderImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfile.h"
#include "ui/TqDlgLayoutMoveCopy.h"
#include "ui/TqDlgLayoutRename.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqLayoutRenameControl.h"
#include "ui/TqTabBar.h"

#include <Tq/CTqCustomAction.h>
#include <Tq/CTqMenu.h>
#include <Tq/StandInHooks.h>
#include <TqExport/CTqPlotSettingsBase.h>
#include <TqExport/StandInHooks.h>

#include <OdDb/OdDbLayout.h>
#include <OdDb/OdDbLayoutManager.h>
#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>

#include <memory>

namespace
{

class LayoutTabsTest : public uiwindowtest::OpenDrawingFixture
{
protected:
    void SetUp() override
    {
        OpenDrawingFixture::SetUp();
        openDrawing();
        window = document->GetTqDocumentWindow();
        ASSERT_NE(window, nullptr);
        tabs = window->GetTabBar();
    }
    void TearDown() override
    {
        standin::exportlib::defaultStorageType() = 4;
        standin::kernel::messageBoxAnswers().clear();
        services.profiles = nullptr;
        OpenDrawingFixture::TearDown();
    }

    OdDbObjectId addSheet(const wchar_t* name)
    {
        return host.layoutManager()->createLayout(OdString(name), database.get());
    }
    void activate(const wchar_t* name)
    {
        host.layoutManager()->setCurrentLayout(OdString(name), database.get());
    }
    int tabOf(const QString& text) const
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == text)
                return i;
        return -1;
    }
    std::vector<std::string> sent() const
    {
        std::vector<std::string> chains;
        for (const FakeDocumentBridge::Sent& s : bridge.sent)
            chains.push_back(s.chain);
        return chains;
    }
    static std::string sheetControl(const std::string& words)
    {
        return "-5002 -5002 5005:_.SHEET_CONTROL " + words + " 5000";
    }
    QAction* entry(CTqMenu* menu, const QString& text) const
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    documentstest::MemoryProfiles profiles;
    CTqDocumentWindow* window = nullptr;
    CTqTabBar* tabs = nullptr;
};

TEST_F(LayoutTabsTest, ChoosingATabActivatesItsLayoutWhileRebuildsSendNothing)
{
    addSheet(L"Plan");
    activate(L"Layout1");
    window->UpdateLayoutTabs();
    window->UpdateLayoutTabs();
    EXPECT_TRUE(bridge.sent.empty()) << "a rebuild sends no command";
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Layout1"));

    tabs->setCurrentIndex(tabOf(QStringLiteral("Plan")));
    ASSERT_EQ(bridge.sent.size(), 1U);
    EXPECT_EQ(bridge.sent[0].chain, sheetControl("5005:_ACTIVATE 5005:Plan"));
    EXPECT_TRUE(bridge.sent[0].commandParser);
    EXPECT_FALSE(bridge.sent[0].hiddenCommandsNotAllowed);
    EXPECT_EQ(bridge.sent[0].document, document.get());

    // The sheet left behind is the previous one; the model tab is offered too.
    activate(L"Plan");
    window->UpdateLayoutTabs();
    bridge.sent.clear();
    std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(tabs->currentIndex()));
    QAction* previous = entry(menu.get(), QStringLiteral("Activate Previous Sheet"));
    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(previous->isEnabled());
    previous->trigger();
    ASSERT_NE(entry(menu.get(), QStringLiteral("Activate Model Tab")), nullptr);
    entry(menu.get(), QStringLiteral("Activate Model Tab"))->trigger();
    EXPECT_EQ(sent(), (std::vector<std::string>{sheetControl("5005:_ACTIVATE 5005:Layout1"),
                                                sheetControl("5005:_ACTIVATE 5005:Model")}));
}

TEST_F(LayoutTabsTest, ProposedNamesCountLayoutAndSheetNumbers)
{
    struct Case
    {
        QStringList names;
        qint64 start;
        QString expected;
    };
    const QStringList mixed{"Model", "Sheet1", "Sheet2", "Layout1"};
    const QStringList layouts{"Model", "Layout4", "Sheet2"};
    const QStringList neither{"Model", "Plan"};
    const Case cases[] = {
        {mixed, 0, "Sheet3"},
        {layouts, 0, "Layout5"},
        {neither, 0, "Sheet1"},
        {mixed, -1, "Sheet3"},
        {layouts, -1, "Layout5"},
        {neither, -1, "Sheet0"},
        {{"Layout", "Sheetx"}, 0, "Sheet1"},
        {{"Layout07b"}, 0, "Layout8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqTabBar::ProposedSheetName(c.names, QStringLiteral("Sheet"), c.start), c.expected)
            << c.names.join(',').toStdString() << " from " << c.start;

    // A number too large for an integer still proposes a name with a larger number.
    const QString huge =
        CTqTabBar::ProposedSheetName({"Layout99999999999999999999"}, QStringLiteral("Sheet"), 0);
    EXPECT_TRUE(huge.startsWith(QLatin1String("Layout"))) << huge.toStdString();
    EXPECT_GT(huge.mid(6).toLongLong(), 99999999LL) << huge.toStdString();

    // New and From Template send the proposal: a new drawing holds Layout1.
    std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(0));
    entry(menu.get(), QStringLiteral("New"))->trigger();
    entry(menu.get(), QStringLiteral("From Template..."))->trigger();
    EXPECT_EQ(sent(), (std::vector<std::string>{sheetControl("5005:_NEW 5005:Layout2"),
                                                sheetControl("5005:_TEMPLATE 5005:Layout2")}));
}

// A command of the name given, which the menu looks up.
class LayoutTabsCommand : public OdEdCommand
{
public:
    OdString name;
    const OdString groupName() const override { return L"LAYOUTTABSTESTS"; }
    const OdString globalName() const override { return name; }
    const OdString localName() const override { return name; }
    void execute(OdEdCommandContext*) override {}
};

// Registers commands of the names for a test's life.
struct LayoutTabsCommands
{
    std::vector<OdSmartPtr<LayoutTabsCommand>> held;
    explicit LayoutTabsCommands(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
        {
            OdSmartPtr<LayoutTabsCommand> command = OdRxObjectImpl<LayoutTabsCommand>::createObject();
            command->name = OdString(name);
            odedRegCmds()->addCommand(command.get());
            held.push_back(command);
        }
    }
    ~LayoutTabsCommands() { odedRegCmds()->removeGroup(L"LAYOUTTABSTESTS"); }
};

// An entry whose command the program lacks is shown disabled, not offered to answer
// "Unrecognized command".
TEST_F(LayoutTabsTest, EntriesWhoseCommandIsMissingAreDisabled)
{
    activate(L"Layout1");
    window->UpdateLayoutTabs();
    const int current = tabs->currentIndex();
    {
        std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(current));
        for (const char* text : {"Print Configuration Manager...", "Print..."})
            EXPECT_FALSE(entry(menu.get(), QString::fromLatin1(text))->isEnabled()) << text;
    }
    const LayoutTabsCommands commands({L"PRINT"});
    std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(current));
    EXPECT_FALSE(entry(menu.get(), QStringLiteral("Print Configuration Manager..."))->isEnabled());
    EXPECT_TRUE(entry(menu.get(), QStringLiteral("Print..."))->isEnabled());
}

TEST_F(LayoutTabsTest, ContextMenuEnablesEntriesByTheTabClicked)
{
    const LayoutTabsCommands commands({L"PRINT", L"PRINTCONFIGURATION", L"PAGELAYOUT"});
    addSheet(L"Plan");
    activate(L"Layout1");
    window->UpdateLayoutTabs();
    const int current = tabs->currentIndex();
    const int other = tabOf(QStringLiteral("Plan"));

    struct Case
    {
        int tab;
        bool sheetEntries;
        bool printEntries;
    };
    for (const Case& c : {Case{0, false, false}, Case{current, true, true}, Case{other, true, false}})
    {
        std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(c.tab));
        for (const char* text : {"Delete", "Rename", "Move or Copy..."})
            EXPECT_EQ(entry(menu.get(), QString::fromLatin1(text))->isEnabled(), c.sheetEntries)
                << text << " on tab " << c.tab;
        for (const char* text : {"Print Configuration Manager...", "Print..."})
            EXPECT_EQ(entry(menu.get(), QString::fromLatin1(text))->isEnabled(), c.printEntries)
                << text << " on tab " << c.tab;
        EXPECT_FALSE(entry(menu.get(), QStringLiteral("Activate Previous Sheet"))->isEnabled());
        EXPECT_TRUE(entry(menu.get(), QStringLiteral("Hide Sheet and Model Tabs"))->isEnabled());
    }

    // The print entries send menu macros to the active document.
    std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(current));
    entry(menu.get(), QStringLiteral("Print Configuration Manager..."))->trigger();
    entry(menu.get(), QStringLiteral("Print..."))->trigger();
    EXPECT_EQ(sent(), (std::vector<std::string>{"1000:^P_.PRINTCONFIGURATION 5000",
                                                "1000:^P_.PRINT 5000"}));
    ASSERT_FALSE(bridge.sent.empty());
    EXPECT_FALSE(bridge.sent[0].commandParser);

    standin::exportlib::defaultStorageType() = 1;
    bridge.sent.clear();
    std::unique_ptr<CTqMenu> plain(tabs->CreateContextMenu(current));
    ASSERT_NE(entry(plain.get(), QStringLiteral("Page Layout Manager...")), nullptr);
    entry(plain.get(), QStringLiteral("Page Layout Manager..."))->trigger();
    EXPECT_EQ(sent(), std::vector<std::string>{"1000:^P_.PAGELAYOUT 5000"});

    // On the model tab no model entry is offered.
    activate(L"Model");
    window->UpdateLayoutTabs();
    std::unique_ptr<CTqMenu> model(tabs->CreateContextMenu(0));
    EXPECT_EQ(entry(model.get(), QStringLiteral("Activate Model Tab")), nullptr);
}

TEST_F(LayoutTabsTest, DeleteAsksFirstAndTheModelTabIsNeverDeleted)
{
    addSheet(L"Plan");
    window->UpdateLayoutTabs();
    const int plan = tabOf(QStringLiteral("Plan"));

    standin::kernel::messageBoxAnswers().push(QMessageBox::Cancel);
    std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(plan));
    entry(menu.get(), QStringLiteral("Delete"))->trigger();
    EXPECT_TRUE(bridge.sent.empty());

    standin::kernel::messageBoxAnswers().push(QMessageBox::Ok);
    entry(menu.get(), QStringLiteral("Delete"))->trigger();
    EXPECT_EQ(sent(), std::vector<std::string>{sheetControl("5005:_DELETE 5005:Plan")});

    bridge.sent.clear();
    std::unique_ptr<CTqMenu> model(tabs->CreateContextMenu(0));
    standin::kernel::messageBoxAnswers().push(QMessageBox::Ok);
    tabs->OnDelete();
    tabs->OnRename();
    tabs->OnMoveCopy();
    EXPECT_TRUE(bridge.sent.empty());
}

TEST_F(LayoutTabsTest, InPlaceEditorFollowsTheTextAndRenamesOnReturn)
{
    addSheet(L"Plan");
    window->UpdateLayoutTabs();
    const int plan = tabOf(QStringLiteral("Plan"));
    const QPoint inside = tabs->tabRect(plan).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, inside, tabs->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &click);
    auto* editor = tabs->findChild<CTqLayoutRenameControl*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Plan"));
    EXPECT_TRUE(bridge.sent.empty());

    const QString longName(31, QLatin1Char('n'));
    editor->setText(longName.left(30));
    EXPECT_EQ(tabs->tabText(plan), longName.left(30));
    editor->setText(longName);
    EXPECT_EQ(tabs->tabText(plan), longName.left(30)) << "the tab stops following at 30";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    EXPECT_EQ(sent(), std::vector<std::string>{sheetControl(
                          "5005:_RENAME 5005:Plan 5005:" + longName.toStdString())});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tabs->findChild<CTqLayoutRenameControl*>(), nullptr);

    // A click on the model tab opens no editor.
    const QPoint model = tabs->tabRect(0).center();
    QMouseEvent onModel(QEvent::MouseButtonDblClick, model, tabs->mapToGlobal(model), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &onModel);
    EXPECT_EQ(tabs->findChild<CTqLayoutRenameControl*>(), nullptr);
}

TEST_F(LayoutTabsTest, InPlaceEditorSendsNothingForEscapeEmptyOrUnchangedNames)
{
    addSheet(L"Plan");
    window->UpdateLayoutTabs();
    const int plan = tabOf(QStringLiteral("Plan"));

    auto* escaped = new CTqLayoutRenameControl(CTqString(L"Plan"), plan, tabs);
    escaped->setText(QStringLiteral("Other"));
    EXPECT_EQ(tabs->tabText(plan), QStringLiteral("Other"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(escaped, &escape);
    EXPECT_EQ(tabs->tabText(plan), QStringLiteral("Plan"));

    for (const QString& text : {QString(), QStringLiteral("Plan")})
    {
        auto* editor = new CTqLayoutRenameControl(CTqString(L"Plan"), plan, tabs);
        editor->setText(QStringLiteral("Typed"));
        editor->setText(text);
        editor->renameSheet();
        EXPECT_EQ(tabs->tabText(plan), QStringLiteral("Plan")) << text.toStdString();
        editor->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bridge.sent.empty());

    // Choosing another tab while the text was changed renames once, then closes.
    auto* editor = new CTqLayoutRenameControl(CTqString(L"Plan"), plan, tabs);
    editor->setText(QStringLiteral("Elevation"));
    tabs->setCurrentIndex(plan);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          sheetControl("5005:_ACTIVATE 5005:Plan"),
                          sheetControl("5005:_RENAME 5005:Plan 5005:Elevation")}));
}

TEST_F(LayoutTabsTest, MoveCopyListsEverySheetAndSendsTheChosenPosition)
{
    const OdDbObjectId b = addSheet(L"B");
    const OdDbObjectId c = addSheet(L"C");
    // Equal tab orders: both sheets are listed, as the tabs show them.
    OdDbLayout::cast(c.openObject(OdDb::kForWrite).get())->setTabOrder(2);
    OdDbLayout::cast(b.openObject(OdDb::kForWrite).get())->setTabOrder(2);

    CTqDlgLayoutMoveCopy dialog(CTqString(L"Layout1"), nullptr);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    EXPECT_EQ(rows, QStringList({"Layout1", "B", "C", "(move to end)"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Move/Copy"));

    list->setCurrentRow(3);
    dialog.MoveLayout();
    list->setCurrentRow(0);
    dialog.MoveLayout();
    list->setCurrentRow(2);
    dialog.MoveLayout();
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          sheetControl("5005:_TABORDER 5005:Layout1 5005:3"),
                          sheetControl("5005:_TABORDER 5005:Layout1 5005:1"),
                          sheetControl("5005:_TABORDER 5005:Layout1 5005:2")}));

    bridge.sent.clear();
    dialog.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
    EXPECT_TRUE(dialog.CreateCopy());
    list->setCurrentRow(3);
    dialog.on_buttonBox_accepted();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    addSheet(L"Layout1(1)");
    list->setCurrentRow(1);
    dialog.CreateCopyLayout();
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          sheetControl("5005:_COPY 5005:Layout1 5005:Layout1(1) 5005:4"),
                          sheetControl("5005:_COPY 5005:Layout1 5005:Layout1(2) 5005:2")}));
}

TEST_F(LayoutTabsTest, RenameDialogRenamesOnlyNewAcceptedNames)
{
    addSheet(L"Plan");
    auto name = [this](const wchar_t* text) { return !database->findLayoutNamed(OdString(text)).isNull(); };

    {
        CTqDlgLayoutRename dialog(CTqString(L"Plan"), nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Sheet"));
        dialog.SetLayoutName(CTqString(L"Plan"));
        EXPECT_EQ(dialog.GetLayoutName(), CTqString(L"Plan"));
        dialog.on_buttonBox_accepted();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_TRUE(name(L"Plan"));
    }
    {
        // A name another sheet has is refused: the dialog stays open with the text.
        CTqDlgLayoutRename dialog(CTqString(L"Plan"), nullptr);
        dialog.findChild<QCheckBox*>(QStringLiteral("cbCopyActivePrintCfg"))->setChecked(false);
        dialog.SetLayoutName(CTqString(L"Layout1"));
        dialog.on_buttonBox_accepted();
        EXPECT_NE(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(dialog.GetLayoutName(), CTqString(L"Layout1"));
        EXPECT_TRUE(CTqPlotSettingsBase_isCopyPlotSettingsEnabled())
            << "a refused rename leaves the copy switch on";

        dialog.SetLayoutName(CTqString(L"Ground floor"));
        dialog.on_buttonBox_accepted();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_TRUE(name(L"Ground floor"));
        EXPECT_FALSE(name(L"Plan"));
    }
    {
        CTqDlgLayoutRename model(CTqString(L"Model"), nullptr);
        model.SetLayoutName(CTqString(L"Other"));
        model.on_buttonBox_accepted();
        EXPECT_NE(model.result(), int(QDialog::Accepted));
    }
    // Names that symbol names cannot be are refused as the command refuses them.
    for (const std::wstring& refused :
         {std::wstring(L"A<B"), std::wstring(L"A:B"), std::wstring(L"A|B"), std::wstring(L"A\"B"),
          std::wstring(L" Lead"), std::wstring(L"Trail "), std::wstring(272, L'x')})
    {
        CTqDlgLayoutRename dialog(CTqString(L"Ground floor"), nullptr);
        dialog.SetLayoutName(CTqString(refused.c_str()));
        dialog.on_buttonBox_accepted();
        EXPECT_NE(dialog.result(), int(QDialog::Accepted)) << QString::fromStdWString(refused).toStdString();
        EXPECT_TRUE(name(L"Ground floor"));
    }
    EXPECT_TRUE(bridge.sent.empty()) << "the dialog renames without a command";
}

// A detailed recording keeps a rename made in the dialog as custom action 13 with the old
// and the new name; a refused rename leaves nothing.
TEST_F(LayoutTabsTest, RenameDialogTellsADetailedRecordingOfTheRename)
{
    addSheet(L"Plan");
    CTqActionRecorderImpl* recorder = document->GetActionRecorder();
    ASSERT_NE(recorder, nullptr);
    recorder->StartRecording(true, CTqActionRecorder::_Type(0));
    for (const wchar_t* wanted : {L"Layout1", L"Ground floor"})
    {
        CTqDlgLayoutRename dialog(CTqString(L"Plan"), nullptr);
        dialog.SetLayoutName(CTqString(wanted));
        dialog.on_buttonBox_accepted();
    }
    OdArray<OdSmartPtr<CTqActionRecord>> records;
    recorder->StopRecording(records);

    std::vector<const CTqCustomAction*> renames;
    for (const auto& record : records)
        if (const auto* action = dynamic_cast<const CTqCustomAction*>(record.get()))
            renames.push_back(action);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0]->GetType(), 13);
    ASSERT_EQ(renames[0]->GetRecordCount(), 2);
    EXPECT_EQ(renames[0]->GetData(0).GetValue(), CTqVariant(CTqString(L"Plan")));
    EXPECT_EQ(renames[0]->GetData(1).GetValue(), CTqVariant(CTqString(L"Ground floor")));
}

TEST_F(LayoutTabsTest, CopyConfigurationBoxShowsOnlyForNamedPrintConfigurations)
{
    const OdDbObjectId plan = addSheet(L"Plan");
    addSheet(L"Bare");
    OdDbLayout::cast(plan.openObject(OdDb::kForWrite).get())->setPlotCfgName(OdString(L"Office.pc3"));

    struct Case
    {
        int storageType;
        const wchar_t* sheet;
        bool shown;
    };
    for (const Case& c : {Case{4, L"Plan", true}, Case{4, L"Bare", false}, Case{1, L"Plan", false}})
    {
        standin::exportlib::defaultStorageType() = c.storageType;
        CTqDlgLayoutRename dialog(CTqString(c.sheet), nullptr);
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("cbCopyActivePrintCfg"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(!box->isHidden(), c.shown) << c.storageType;
        EXPECT_TRUE(box->isChecked());
    }
}

TEST_F(LayoutTabsTest, HidingTheTabsSwitchesTheDisplayPreferenceOff)
{
    profiles.UseNewProfile();
    services.profiles = &profiles;
    CTqPreferencesDisplay* display = profiles.ProfileGetCurrent()->GetPreferences()->Display();
    display->SetDisplayLayoutTabs(true);
    ASSERT_FALSE(tabs->isHidden());

    std::unique_ptr<CTqMenu> menu(tabs->CreateContextMenu(0));
    entry(menu.get(), QStringLiteral("Hide Sheet and Model Tabs"))->trigger();
    EXPECT_FALSE(display->GetDisplayLayoutTabs());
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_TRUE(bridge.sent.empty());
}

// The dialog's choice carried out by the stand-in SHEET_CONTROL command itself: a sheet
// moved "before" a row ends right before it, whichever way it moves.
class MoveCopyThroughTheCommand : public LayoutTabsTest
{
protected:
    void SetUp() override
    {
        LayoutTabsTest::SetUp();
        module = odrxDynamicLinker()->loadApp(OdString(L"TQCommands"), false);
        ASSERT_FALSE(module.isNull());
        SetTqDocumentBridge(&road);
    }
    void TearDown() override
    {
        LayoutTabsTest::TearDown();
        module.release();
        odrxDynamicLinker()->unloadModule(OdString(L"TQCommands"));
    }
    QStringList order() const
    {
        QStringList names;
        for (const OdDbObjectId& id : CTqTabBar::OrderedLayouts(database.get()))
        {
            OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(id.openObject().get());
            if (layout->getBlockTableRecordId() != database->getModelSpaceId())
                names << CTqString(layout->getLayoutName()).toQString();
        }
        return names;
    }

    CTqCommandRoadBridge road;
    OdRxModulePtr module;
};

TEST_F(MoveCopyThroughTheCommand, TheSheetEndsBeforeTheChosenRow)
{
    addSheet(L"B");
    addSheet(L"C");
    ASSERT_EQ(order(), QStringList({"Layout1", "B", "C"}));
    const struct
    {
        const wchar_t* sheet;
        int row;
        bool copy;
        QStringList after;
    } steps[] = {
        {L"Layout1", 2, false, {"B", "Layout1", "C"}},
        {L"C", 0, false, {"C", "B", "Layout1"}},
        {L"C", 3, false, {"B", "Layout1", "C"}},
        {L"B", 1, false, {"B", "Layout1", "C"}},
        {L"B", 0, false, {"B", "Layout1", "C"}},
        {L"Layout1", 0, true, {"Layout1(1)", "B", "Layout1", "C"}},
        {L"B", 4, true, {"Layout1(1)", "B", "Layout1", "C", "B(1)"}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(CTqString(step.sheet).toQString().toStdString() + " to row " +
                     std::to_string(step.row));
        CTqDlgLayoutMoveCopy dialog(CTqString(step.sheet), nullptr);
        dialog.findChild<QListWidget*>(QStringLiteral("listWidget"))->setCurrentRow(step.row);
        dialog.findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(step.copy);
        dialog.on_buttonBox_accepted();
        EXPECT_EQ(order(), step.after);
    }
}

} // namespace
