// Menus as they fill themselves when shown, in an open drawing of a main window:
// - entries for Preferences, About and Quit hand their label and state to the
//   application menu's actions and, with no system application menu to take those
//   actions, the pull-down menu shows the action itself where the menu file puts it;
// - the start-up tool-bar entry, the shortcut text beside an entry and the recent-input
//   list of a context menu, each chosen as a user does.
// The shipped menus' lists (recent files, repeat, open drawings, dock windows) are seen
// in the running program by the first-start tests.

#include "UIManagerClicksSupport.h"

#include "customization/TqMenuEntries.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "app/TqApplication.h"
#include "commands/TqCommandLine.h"
#include "commands/TqCommandWindow.h"
#include "ui/TqToolBarImpl.h"
#include "ui/TqUIMenuMac.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

using namespace uiclickstest;

namespace
{

class ApplicationMenuEntries : public UIManagerClicks
{
protected:
    void SetUp() override
    {
        UIManagerClicks::SetUp();
        owner = group(L"LINKED", {L"ABOUT", L"QUIT", L"PREFERENCE", L"LINE"});
        CTqUIMenuMac::instance()->installMenuShadow(&bar);
    }
    void TearDown() override
    {
        CTqUIMenuMac::instance()->setBlockAppleMenuActions(false);
        CTqUIMenuMac::instance()->setMenusDisabled(false);
        clearRoot(pullDown);
        clearRoot(context);
        UIManagerClicks::TearDown();
    }

    static void clearRoot(CTqUIMenuItemImpl& root)
    {
        while (CTqUIMenuItemImpl* child = root.GetChildren()->GetItem(0))
        {
            root.GetChildren()->Remove(child);
            delete child;
        }
    }

    CTqUIMenuItemImpl* entry(CTqUIMenuItemImpl& root, const wchar_t* label, const wchar_t* command,
                             CTqUIGroupImpl* from = nullptr)
    {
        auto* item = new CTqUIMenuItemImpl();
        item->SetName(CTqString(label));
        item->SetDefinition(command ? definition(from ? from : owner, command) : nullptr);
        root.GetChildren()->Add(item);
        return item;
    }

    static QAction* linked(int which) { return CTqUIMenuMac::instance()->getAction(which); }

    CTqUIGroupImpl* owner = nullptr;
    QMenuBar bar;
    CTqUIMenuItemImpl pullDown{CTqUIMenuItemImpl::kMenuBar};
    CTqUIMenuItemImpl context{2};
};

} // namespace

TEST_F(ApplicationMenuEntries, EntriesPassTheirLabelAndStateOnAndShowTheLinkedAction)
{
    entry(pullDown, L"&About", L"ABOUT");
    entry(pullDown, L"~E&xit", L"QUIT");
    entry(pullDown, L"!.Pre&ferences", L"PREFERENCE");
    entry(pullDown, L"&Line", L"LINE");
    CTqMenuImpl menu(&pullDown, nullptr, false);
    menu.OnShow();

    const struct
    {
        int which;
        const char* text;
        bool enabled;
        bool checked;
    } cases[] = {
        {CTqUIMenuMac::kAboutAction, "&About", true, false},
        {CTqUIMenuMac::kQuitAction, "E&xit", false, false},
        {CTqUIMenuMac::kPreferencesAction, "Pre&ferences", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        QAction* action = linked(c.which);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_EQ(action->isCheckable(), c.checked);
        EXPECT_EQ(action->isChecked(), c.checked);
        EXPECT_TRUE(menu.actions().contains(action)) << "shown where the menu file puts it";
    }
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions().back()->text(), QStringLiteral("&Line"));

    // The linked actions stay with the application menu when the menu is filled again.
    menu.OnShow();
    for (int which : {0, 1, 2})
        ASSERT_NE(linked(which), nullptr);
    EXPECT_EQ(menu.actions().size(), 4);
}

TEST_F(ApplicationMenuEntries, StateFollowsTheDrawingAndTheLocks)
{
    // Preferences needs a drawing (its group is not the start-up group); About does not.
    entry(pullDown, L"&About", L"ABOUT");
    entry(pullDown, L"&Preferences", L"PREFERENCE");
    CTqMenuImpl menu(&pullDown, nullptr, false);
    QAction* about = linked(CTqUIMenuMac::kAboutAction);
    QAction* preferences = linked(CTqUIMenuMac::kPreferencesAction);

    documents.active = nullptr;
    menu.OnShow();
    EXPECT_TRUE(about->isEnabled());
    EXPECT_FALSE(preferences->isEnabled()) << "no drawing open";

    documents.active = document.get();
    menu.OnShow();
    EXPECT_TRUE(preferences->isEnabled()) << "back once a drawing is open";

    CTqUIMenuMac::instance()->setBlockAppleMenuActions(true);
    menu.OnShow();
    EXPECT_FALSE(about->isEnabled()) << "blocked actions stay blocked";
    EXPECT_FALSE(preferences->isEnabled());
    CTqUIMenuMac::instance()->setBlockAppleMenuActions(false);

    CTqUIMenuMac::instance()->setMenusDisabled(true);
    menu.OnShow();
    EXPECT_FALSE(about->isEnabled()) << "locked menus";
}

TEST_F(ApplicationMenuEntries, PreferencesInTheDefaultContextMenuIsAnOrdinaryEntry)
{
    entry(context, L"Pre&ferences", L"PREFERENCE");
    QAction* preferences = linked(CTqUIMenuMac::kPreferencesAction);
    preferences->setText(QStringLiteral("Preferences"));
    CTqMenuImpl menu(&context, nullptr, false);
    menu.OnShow();
    QAction* shown = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QLatin1String("Pre&ferences"))
            shown = action;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, preferences);
    EXPECT_EQ(preferences->text(), QStringLiteral("Preferences")) << "left alone";
}

TEST_F(ApplicationMenuEntries, WhatTheApplicationMenuUpdateAnswers)
{
    CTqUIMenuItemImpl* obsolete = entry(pullDown, L"&About", L"ABOUT");
    obsolete->SetObsolete(true);
    CTqUIMenuItemImpl* separator = entry(pullDown, L"", nullptr);
    separator->SetToSeparator();
    CTqUIMenuItemImpl* undefined = entry(pullDown, L"Nothing", nullptr);
    CTqUIMenuItemImpl* parent = entry(pullDown, L"Sub", L"ABOUT");
    entry(*parent, L"&Line", L"LINE");
    CTqUIMenuItemImpl* line = entry(pullDown, L"&Line", L"LINE");
    CTqUIMenuItemImpl* about = entry(pullDown, L"A&bout", L"ABOUT");

    const struct
    {
        const char* what;
        CTqUIMenuItemImpl* item;
        bool result;
    } cases[] = {
        {"obsolete", obsolete, false},       {"separator", separator, false},
        {"no definition", undefined, false}, {"sub-menu", parent, false},
        {"other command", line, true},       {"about", about, true},
    };
    QAction* linkedAbout = linked(CTqUIMenuMac::kAboutAction);
    linkedAbout->setText(QStringLiteral("About"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CTqMenuEntries::CreateOnSubMenuMacShadow(c.item, nullptr), c.result);
        EXPECT_EQ(linkedAbout->text(),
                  c.item == about ? QStringLiteral("A&bout") : QStringLiteral("About"));
    }
}

namespace
{

class LiveMenus : public ApplicationMenuEntries
{
protected:
    void SetUp() override
    {
        ApplicationMenuEntries::SetUp();
        GetApp()->SetMainFrameImpl(window.get());
        // The start-up group and workspace, as the UI manager keeps them: outside the
        // groups of the drawings.
        startUp = std::make_unique<CTqUIGroupImpl>(CTqString(L"STARTUP"), CTqString(L"STARTUP"));
        for (const wchar_t* id : {L"ID_TOOLBAR", L"ID_LINE"})
            startUp->AddItemDefinition(std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id)));
        GetTqUIImpl()->SetStartUpGroup(startUp.get());
        GetTqUIImpl()->SetStartUpWorkspace(
            std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUp"), CTqString()));
    }
    void TearDown() override
    {
        clearRoot(pullDown);
        GetTqUIImpl()->SetStartUpGroup(nullptr);
        GetTqUIImpl()->SetStartUpWorkspace(nullptr);
        startUp.reset();
        GetApp()->SetMainFrameImpl(nullptr);
        ApplicationMenuEntries::TearDown();
    }

    CTqUIMenuItemImpl* startUpEntry(const wchar_t* label, const wchar_t* id)
    {
        auto* item = new CTqUIMenuItemImpl();
        item->SetName(CTqString(label));
        item->SetDefinition(startUp->FindItemDefinition(CTqString(id)));
        pullDown.GetChildren()->Add(item);
        return item;
    }

    static void key(CTqUIGroupImpl* keeper, const wchar_t* id, const char* keys)
    {
        CTqUIAcceleratorImpl* made = GetTqUIImpl()->CreateAccelerator(
            keeper->FindItemDefinition(CTqString(id)), CTqString());
        keeper->GetAccelerators()->Add(made);
        made->SetKeySequence(QKeySequence(QString::fromLatin1(keys)));
    }

    static QAction* shown(const QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    std::unique_ptr<CTqUIGroupImpl> startUp;
};

} // namespace

TEST_F(LiveMenus, TheStartUpToolBarEntryShowsAndHidesThoseBarsOnlyWithoutADrawing)
{
    CTqUIToolbarItemImpl* item = GetTqUIImpl()->CreateToolbarItem(0, CTqString(L"TB_Start"));
    item->SetName(CTqString(L"Start"));
    item->SetObjectName(CTqString(L"STARTUP_TB_Start"));
    startUp->GetToolbarsImpl()->Add(item);
    item->SetVisible(true);
    auto* bar = new CTqToolBarImpl(window.get(), item);
    bar->setObjectName(QStringLiteral("STARTUP_TB_Start"));
    startUpEntry(L"&Start-up Tool Bars", L"ID_TOOLBAR");
    CTqMenuImpl menu(&pullDown, nullptr, false);

    documents.documents.clear();
    documents.active = nullptr;
    menu.OnShow();
    QAction* toggle = shown(menu, QStringLiteral("&Start-up Tool Bars"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked()) << "the first start-up bar is shown";
    toggle->trigger();
    EXPECT_FALSE(item->IsVisible());
    EXPECT_TRUE(bar->isHidden());

    // With a drawing open the entry is unchecked and does nothing.
    documents.documents = {document.get()};
    documents.active = document.get();
    item->SetVisible(true);
    menu.OnShow();
    toggle = shown(menu, QStringLiteral("&Start-up Tool Bars"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(item->IsVisible()) << "inert while a drawing is open";
    delete bar;
}

TEST_F(LiveMenus, AnEntryShowsItsShortcutKeysInTheNativeText)
{
    key(owner, L"ID_LINE", "Ctrl+L");
    key(startUp.get(), L"ID_LINE", "Ctrl+Shift+L");
    entry(pullDown, L"&Line", L"LINE");
    startUpEntry(L"&Start Line", L"ID_LINE");
    CTqMenuImpl menu(&pullDown, nullptr, false);
    const auto native = [](const char* keys)
    { return QKeySequence(QString::fromLatin1(keys)).toString(QKeySequence::NativeText); };

    const struct
    {
        const char* what;
        bool drawing;
        QStringList texts;
    } cases[] = {
        {"the drawing's groups",
         true,
         {QStringLiteral("&Line\t") + native("Ctrl+L"), QStringLiteral("&Start Line")}},
        {"only the start-up group without a drawing",
         false,
         {QStringLiteral("&Line"), QStringLiteral("&Start Line\t") + native("Ctrl+Shift+L")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        documents.active = c.drawing ? document.get() : nullptr;
        menu.OnShow();
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << action->text();
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(LiveMenus, TheRecentInputOfAContextMenuListsTheNewestInputsAndTypesTheChosenOne)
{
    window->GetCommandWindow()->SwitchDocumentContext(document.get());
    host.setINPUTHISTORYMODE(15);
    for (int value : {7, 8, 8, 9})
    {
        document->BeginGetInteger(nullptr, nullptr);
        document->EndGetInteger(5100, nullptr, value);
    }
    // A prompt for an integer is waiting; its history is the one walked.
    document->BeginGetInteger(nullptr, nullptr);
    CTqUIMenuItemImpl commandMenu(4);
    entry(commandMenu, L"&Line", L"LINE");
    CTqMenuImpl menu(&commandMenu, nullptr, false);
    menu.OnShow();

    QMenu* recent = nullptr;
    for (QAction* action : menu.actions())
        if (action->menu() && action->text() == QStringLiteral("Recent Input"))
            recent = action->menu();
    ASSERT_NE(recent, nullptr);
    QStringList texts;
    for (QAction* action : recent->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"9", "8", "7"})) << "newest first, each once";

    recent->actions().at(1)->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->GetInput().toQString(), QStringLiteral("8 "));
    clearRoot(commandMenu);
}
