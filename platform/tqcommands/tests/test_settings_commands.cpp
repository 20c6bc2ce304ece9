// The commands that change settings rather than the drawing: OPTIONS and
// DRAFTINGOPTIONS at the command line and in their dialog, LOCKINTERFACE, and
// TOOLBARS over a main window's tool bars.

#include "CommandTestSupport.h"

#include <OdRoot/OdError.h>

#include "TqLockInterfaceCommand.h"
#include "TqSettingsCommand.h"
#include "TqSettingsDialog.h"
#include "TqToolbarsCommand.h"
#include "TqToolbarsDialog.h"
#include "TqVariableText.h"

#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdSysVarInfo.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMainWindow>
#include <QTabWidget>
#include <QToolBar>

using namespace commandtest;

namespace
{

bool settingsCommandsWrote(const ScriptedIO& io, const char* text)
{
    for (const CTqString& line : io.written)
        if (line.toQString().contains(QString::fromUtf8(text)))
            return true;
    return false;
}

class SettingsTest : public CommandTest
{
protected:
    OdResBufPtr Value(const wchar_t* name)
    {
        return CTqVariableText::Read(document.drawing.get(), CTqString(name));
    }
    int Mode(const wchar_t* name) { return Value(name)->getInt32(); }

    OdStaticRxObject<CTqSettingsCommand> drafting{L"DRAFTINGOPTIONS", L"Drafting Options",
                                                  CTqSettingsCommand::DraftingPages(), false};
};

TEST_F(SettingsTest, DraftingOptionsAsksOneSettingAtATimeUntilEnter)
{
    Queue({Keyword(L"_SNAPMODE"), Text(L"1"), Keyword(L"_gridunit"), Text(L"2,3"),
           Keyword(L"_SNAPANG"), Text(L"steep"), Keyword(L"_NOSUCH"), Enter()});
    drafting.execute(&document);

    EXPECT_TRUE(io().answers.empty());
    EXPECT_EQ(Mode(L"SNAPMODE"), 1);
    EXPECT_TRUE(Value(L"GRIDUNIT")->getPoint3d().isEqualTo(OdGePoint3d(2, 3, 0)));
    EXPECT_DOUBLE_EQ(Value(L"SNAPANG")->getDouble(), 0.0);
    EXPECT_TRUE(settingsCommandsWrote(io(), "Invalid value for SNAPANG"));
    EXPECT_TRUE(settingsCommandsWrote(io(), "Unknown setting: NOSUCH"));
    // Every setting of every page this drawing knows is offered.
    bool offersOsnapPage = false;
    for (const auto& word : io().keywords.front())
        offersOsnapPage = offersOsnapPage || word.second == L"ORTHOMODE";
    EXPECT_TRUE(offersOsnapPage);
}

TEST_F(SettingsTest, PageFormTakesThePageFirstAndOffersOnlyItsSettings)
{
    OdStaticRxObject<CTqSettingsCommand> page(L"+DRAFTINGOPTIONS", L"Drafting Options",
                                              CTqSettingsCommand::DraftingPages(), true);
    Queue({Number(1), Keyword(L"_SNAPMODE"), Keyword(L"_GRIDMODE"), Text(L"1"), Enter()});
    page.execute(&document);

    EXPECT_TRUE(io().answers.empty());
    EXPECT_EQ(Mode(L"GRIDMODE"), 1);
    EXPECT_EQ(Mode(L"SNAPMODE"), 0);
    EXPECT_TRUE(settingsCommandsWrote(io(), "Unknown setting: SNAPMODE"));
    ASSERT_GE(io().keywords.size(), 2u);
    std::vector<CTqString> offered;
    for (const auto& word : io().keywords[1])
        offered.push_back(word.second);
    EXPECT_EQ(offered, (std::vector<CTqString>{CTqString(L"GRIDMODE"), CTqString(L"GRIDUNIT")}));
}

TEST_F(SettingsTest, CancelAtAValueEndsWithoutChangingIt)
{
    Queue({Keyword(L"_SNAPMODE"), Cancel()});
    EXPECT_THROW(drafting.execute(&document), OdEdCancel);
    EXPECT_EQ(Mode(L"SNAPMODE"), 0);
}

TEST_F(SettingsTest, DialogOpensAtThePageAndSetsWhatWasChanged)
{
    CTqSettingsDialog dialog(CTqString(L"Drafting Options"), CTqSettingsCommand::DraftingPages(),
                             document.drawing.get(), 1);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    auto* grid = dialog.findChild<QLineEdit*>(QStringLiteral("GRIDMODE"));
    auto* snapAngle = dialog.findChild<QLineEdit*>(QStringLiteral("SNAPANG"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(snapAngle, nullptr);
    grid->setText(QStringLiteral("1"));
    snapAngle->setText(QStringLiteral("steep"));
    const std::vector<CTqString> refused = dialog.Apply();

    EXPECT_EQ(Mode(L"GRIDMODE"), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused.front().toQString().contains(QStringLiteral("SNAPANG")));
}

TEST_F(SettingsTest, ExtraButtonsRunTheirActionAndKeepTheDialogOpen)
{
    CTqSettingsDialog dialog(CTqString(L"Options"), CTqSettingsCommand::OptionsPages(),
                             document.drawing.get(), 0);
    int runs = 0;
    dialog.AddAction(QStringLiteral("Proxy server settings..."), [&runs] { ++runs; });
    QPushButton* button = nullptr;
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
        if (candidate->text() == QStringLiteral("Proxy server settings..."))
            button = candidate;
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog.result(), 0);
}

// LOCKUI as the program registers it: a program-wide short.
OdInt16 s_lockUI = 0;
OdResBufPtr getLockUI(const OdDbDatabase*)
{
    return OdResBuf::newRb(OdResBuf::kRtShort, int(s_lockUI));
}
void setLockUI(OdDbDatabase*, const OdResBuf* value)
{
    s_lockUI = OdInt16(value->getInt32());
}

TEST_F(CommandTest, LockInterfaceSetsLockUIAndEnterToggles)
{
    OdRxDictionaryPtr variables =
        OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")).get());
    ASSERT_FALSE(variables.isNull());
    OdSmartPtr<OdSysVarInfo> info = OdRxObjectImpl<OdSysVarInfo>::createObject();
    info->getFn = &getLockUI;
    info->setFn = &setLockUI;
    variables->putAt(OdString(L"LOCKUI"), info.get());

    struct Case
    {
        const char* name;
        OdInt16 before;
        Answer answer;
        OdInt16 after;
        bool fails; // a refused value fails the command, so that what runs it stops
    };
    const Case cases[] = {
        {"value sent by the main window", 0, Number(5), 5, false},
        {"Enter locks all when nothing is locked", 0, Enter(), 15, false},
        {"Enter unlocks all when anything is locked", 4, Enter(), 0, false},
        {"out of range is refused", 4, Number(16), 4, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        s_lockUI = c.before;
        Queue({c.answer});
        bool failed = false;
        try
        {
            OdStaticRxObject<CTqLockInterfaceCommand>().execute(&document);
        }
        catch (const OdError&)
        {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(s_lockUI, c.after);
    }
    variables->remove(OdString(L"LOCKUI"));
}

TEST_F(CommandTest, ToolbarsShowsAndHidesByNameOrAll)
{
    QMainWindow window;
    auto* draw = window.addToolBar(QStringLiteral("Draw"));
    auto* modify = window.addToolBar(QStringLiteral("Modify"));
    // The program's own bars: the untitled command options and a button's pop-up fly-out.
    auto* options = new QToolBar(&window);
    options->setObjectName(QStringLiteral("CTqOptionToolBar"));
    window.addToolBar(options);
    auto* flyout = new QToolBar(&window);
    flyout->setObjectName(QStringLiteral("flyoutToolbar"));
    flyout->setWindowFlags(flyout->windowFlags() | Qt::Popup);
    flyout->setWindowTitle(QStringLiteral("Draw"));
    window.show();
    ASSERT_EQ(CTqToolbarsCommand::MainWindow(), &window);
    EXPECT_EQ(CTqToolbarsCommand::ToolBarsOf(&window), (std::vector<QToolBar*>{draw, modify}));
    OdStaticRxObject<CTqToolbarsCommand> toolbars(L"TOOLBARS", L"Toolbars");

    Queue({Text(L"draw"), Keyword(L"_Hide")});
    toolbars.execute(&document);
    EXPECT_FALSE(draw->isVisible());
    EXPECT_TRUE(modify->isVisible());

    Queue({Text(L"ALL"), Enter()});
    toolbars.execute(&document);
    EXPECT_TRUE(draw->isVisible());

    Queue({Text(L"Nothing")});
    toolbars.execute(&document);
    EXPECT_TRUE(settingsCommandsWrote(io(), "No tool bar is named Nothing"));
    Queue({Text(L"CTqOptionToolBar")});
    toolbars.execute(&document);
    EXPECT_TRUE(settingsCommandsWrote(io(), "No tool bar is named CTqOptionToolBar"));
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(io().answers.empty());
}

// A bar the window shows elsewhere (the program's tool matrix) has its widget hidden and
// its toggle action checked; the toggle action is what keeps a person's choice. The list
// and the command line go by it.
TEST_F(CommandTest, ToolbarsTurnsBarsOnAndOffThroughTheirToggleActions)
{
    QMainWindow window;
    auto* elsewhere = window.addToolBar(QStringLiteral("Draw"));
    window.show();
    elsewhere->hide();
    QAction* toggle = elsewhere->toggleViewAction();
    toggle->disconnect();
    toggle->setChecked(true);
    std::vector<bool> chosen;
    QObject::connect(toggle, &QAction::triggered, [&chosen](bool on) { chosen.push_back(on); });
    EXPECT_TRUE(CTqToolbarsCommand::IsShown(elsewhere));

    CTqToolbarsDialog dialog(CTqString(L"Toolbars"), {elsewhere}, &window);
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_EQ(dialog.List()->item(0)->checkState(), Qt::Checked);
    dialog.List()->item(0)->setCheckState(Qt::Unchecked);
    dialog.Apply();
    EXPECT_EQ(chosen, (std::vector<bool>{false}));

    OdStaticRxObject<CTqToolbarsCommand> toolbars(L"TOOLBARS", L"Toolbars");
    Queue({Text(L"Draw"), Keyword(L"_Show")});
    toolbars.execute(&document);
    // Asked for the state it already has, a bar is left alone.
    Queue({Text(L"Draw"), Keyword(L"_Show")});
    toolbars.execute(&document);
    EXPECT_EQ(chosen, (std::vector<bool>{false, true}));
}

} // namespace
