// The live objects of command definitions: the state of special menu entries, the
// tool-bar controls and property boxes chosen by id, the icons of tool-bar buttons, the
// menu kinds read from object names and the style that keeps a framed icon at full size.

#include "CustomizationTestSupport.h"

#include "customization/TqMenuEntries.h"
#include "customization/TqMenuIconCheckedStyle.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuActionState.h"
#include "customization/TqUIMenuItemImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "ui/TqUIMenuMac.h"

#include <Tq/CTqMainFrame.h>

#include <TqCommandsBase/CTqComponentControl.h>
#include <TqCommandsBase/CTqQtComboBox.h>
#include <TqCommandsBase/CTqQtLineTypeComboBox.h>
#include <TqCommandsBase/CTqUndoRedoControl.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace
{

// Builds the live actions, widgets and menus that command definitions and menu items produce, and
// checks their visible state. The fixture installs services whose main frame is a bare widget, so
// that controls made by a definition have something to be parented to. The state tests apply plain
// input structs to fresh actions, and the button and box tests tell the created objects apart by
// dynamic cast. The menu tests put a menu over a hand-made item tree and either read its object
// name or call OnShow to fill it.
class DefinitionActionsFrame : public CTqMainFrame
{
public:
    QWidget widget;
    CTqStatusBar* GetStatusBar() override { return nullptr; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
    QWidget* GetQWidget() override { return &widget; }
};

class DefinitionActionsServices : public CustomizationServices
{
public:
    DefinitionActionsFrame frame;
    // The method is const but hands out a mutable frame. The cast is well defined because the
    // services object is a non-const member of the fixture.
    CTqMainFrame* GetMainFrame() const override
    {
        return const_cast<DefinitionActionsFrame*>(&frame);
    }
};

class DefinitionActions : public CustomizationFixture
{
protected:
    // The base SetUp runs first, so m_framed is the services object in effect during the test,
    // whatever the base installed before it.
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        SetTqSystemServices(&m_framed);
    }

    // A 16 by 16 image file for icons.
    QString iconFile(const QString& name)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        // QImage leaves the pixels of a new image uninitialised, so this fill is what gives the
        // file defined, opaque content.
        image.fill(Qt::red);
        const QString file = path(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a QString.
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }

    // Installed by address in SetUp, so it has to live as long as the test body; being a fixture
    // member gives it that lifetime.
    DefinitionActionsServices m_framed;
};

using MenuInputs = CTqUIMenuActionState::Inputs;

// The baseline for the rows with a drawing: a document is there and no command is running. Each
// case sets its own extra fields on a copy, so a changed result can be put down to those fields.
MenuInputs definitionActionsDrawing()
{
    MenuInputs in;
    in.document = true;
    in.quiescent = true;
    return in;
}

} // namespace

TEST_F(DefinitionActions, MenuEntriesOfSpecialIdsFollowTheDrawingsState)
{
    MenuInputs none;
    // Both group flags are false, yet the table expects the group entries to stay enabled. It is
    // the missing document that leaves them alone, since with a drawing the "nothing picked" rows
    // expect them greyed.
    none.canGroup = false;
    none.canUngroup = false;
    MenuInputs undo = definitionActionsDrawing();
    undo.hasUndo = true;
    // Keeps hasUndo from the copy and changes quiescent alone, so the greyed ID_U shows that a
    // running command outweighs an available undo step.
    MenuInputs busy = undo;
    busy.quiescent = false;
    MenuInputs redo = definitionActionsDrawing();
    redo.hasRedo = true;
    MenuInputs refEdit = definitionActionsDrawing();
    refEdit.refEditName = CTqString(L"DOOR");
    // Still a reference edit, so the base point entry would be enabled as in the refEdit row; the
    // external reference on top is what greys it.
    MenuInputs xref = refEdit;
    xref.topEditIsXref = true;
    // Both names are set, to show that the block editor wins: ID_SAVECOMPONENT is enabled for
    // refEdit but greyed here.
    MenuInputs blockEdit = refEdit;
    blockEdit.blockEditName = CTqString(L"WINDOW");
    // Without a reference edit, which would grey ID_EDITCOMPONENT by itself, this shows that the
    // block editor alone is enough to grey it.
    MenuInputs onlyBlockEdit = definitionActionsDrawing();
    onlyBlockEdit.blockEditName = CTqString(L"WINDOW");
    MenuInputs groupable = definitionActionsDrawing();
    groupable.canGroup = true;
    MenuInputs ungroupable = definitionActionsDrawing();
    ungroupable.canUngroup = true;

    struct Case
    {
        const char* what;
        const MenuInputs* inputs;
        const wchar_t* id;
        bool enabled;
        bool visible;
    };
    // The ids mix upper and lower case (id_u, Id_Redo, id_removeelements) because matching has to
    // ignore case. ID_LINE stands for an ordinary id whose state must not be touched.
    const Case cases[] = {
        {"no drawing", &none, L"ID_U", false, true},
        {"no drawing", &none, L"ID_REDO", false, true},
        {"no drawing", &none, L"ID_EDITCOMPONENT", false, true},
        {"no drawing", &none, L"ID_SAVECOMPONENT", false, true},
        {"no drawing", &none, L"ID_EDITBASEPOINT", false, true},
        {"no drawing", &none, L"ID_QUICKGROUP", true, true},
        {"no drawing", &none, L"ID_QUICKUNGROUP", true, true},
        {"no drawing", &none, L"ID_QUICKGROUP_RENAME", true, true},
        {"no drawing", &none, L"ID_LINE", true, true},
        {"undo", &undo, L"id_u", true, true},
        {"undo", &undo, L"ID_REDO", false, true},
        {"command running", &busy, L"ID_U", false, true},
        {"redo", &redo, L"Id_Redo", true, true},
        {"reference edit", &refEdit, L"ID_EDITCOMPONENT", false, true},
        {"reference edit", &refEdit, L"ID_SAVECOMPONENT", true, true},
        {"reference edit", &refEdit, L"ID_CLOSECOMPONENT", true, true},
        {"reference edit", &refEdit, L"ID_ADDELEMENTS", true, true},
        {"reference edit", &refEdit, L"id_removeelements", true, true},
        {"reference edit", &refEdit, L"ID_EDITBASEPOINT", true, true},
        {"external reference edit", &xref, L"ID_EDITBASEPOINT", false, true},
        {"block editor", &blockEdit, L"ID_EDITCOMPONENT", false, true},
        {"block editor", &blockEdit, L"ID_SAVECOMPONENT", false, true},
        {"block editor", &blockEdit, L"ID_CLOSECOMPONENT", false, true},
        {"block editor", &blockEdit, L"ID_ADDELEMENTS", false, true},
        {"block editor", &blockEdit, L"ID_REMOVEELEMENTS", false, true},
        {"block editor only", &onlyBlockEdit, L"ID_EDITCOMPONENT", false, true},
        {"block editor only", &onlyBlockEdit, L"ID_SAVECOMPONENT", false, true},
        {"nothing picked", &undo, L"ID_QUICKGROUP", false, true},
        {"nothing picked", &undo, L"ID_QUICKUNGROUP", false, true},
        // Hidden, and so greyed by Qt, though its own enabled state is not touched.
        {"nothing picked", &undo, L"ID_QUICKGROUP_ADD", false, false},
        {"two picked", &groupable, L"ID_QUICKGROUP", true, true},
        {"group member picked", &ungroupable, L"ID_QUICKUNGROUP", true, true},
        {"group member picked", &ungroupable, L"id_quickgroup_remove", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.what << ' ' << CTqString(c.id).toQString().toStdString());
        // A new QAction starts enabled and visible, so each false in the table must come from
        // Apply, and nothing carries over from the row before.
        QAction action;
        CTqUIMenuActionState::Apply(&action, CTqString(c.id), *c.inputs);
        EXPECT_EQ(action.isEnabled(), c.enabled);
        EXPECT_EQ(action.isVisible(), c.visible);
    }
}

// Checks which ids get a special control instead of a plain action. ID_U is the undo control,
// while ID_UNDO is an ordinary id and gets a plain action.
TEST_F(DefinitionActions, ToolBarButtonsOfUndoAndEditingIdsAreTheirControls)
{
    struct Case
    {
        const wchar_t* id;
        int undoRedo;  // -1 none, 0 undo, 1 redo
        int component; // -1 none, else the action number
    };
    const Case cases[] = {
        {L"ID_U", 0, -1},
        {L"id_u", 0, -1},
        {L"ID_REDO", 1, -1},
        {L"ID_EDITCOMPONENT", -1, 0},
        {L"ID_ADDELEMENTS", -1, 1},
        {L"ID_RemoveElements", -1, 2},
        {L"ID_EDITBASEPOINT", -1, 3},
        {L"ID_SAVECOMPONENT", -1, 4},
        {L"ID_CLOSECOMPONENT", -1, 5},
        {L"ID_LINE", -1, -1},
        {L"ID_UNDO", -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CTqString(c.id).toQString().toStdString());
        CTqUIItemDefinitionImpl definition{CTqString(c.id)};
        definition.SetName(CTqString(L"Named"));
        QPointer<QAction> action = definition.CreateToolbarAction();
        ASSERT_FALSE(action.isNull());
        auto* undo = dynamic_cast<CTqUndoRedoControl*>(action.data());
        auto* component = dynamic_cast<CTqComponentControl*>(action.data());
        // A failed cast counts as -1, so one comparison checks both type and value: ID_REDO gives
        // 1, ID_U gives 0, and ID_LINE gives -1 because it is no undo control at all.
        EXPECT_EQ(undo ? int(undo->IsRedo()) : -1, c.undoRedo);
        EXPECT_EQ(component ? int(component->GetAction()) : -1, c.component);
        // The two kinds of action differ in their parent: controls belong to the main frame's
        // widget, plain actions to the application object. Only the plain ones are checked for the
        // definition's name as tool tip.
        if (auto* control = dynamic_cast<CTqUIControl*>(action.data()))
        {
            EXPECT_TRUE(control->IsDisabledOnCommand());
            EXPECT_EQ(action->parent(), &m_framed.frame.widget);
        }
        else
        {
            EXPECT_EQ(action->parent(), QCoreApplication::instance());
            EXPECT_EQ(action->toolTip(), QStringLiteral("Named"));
        }
        // The parent would otherwise keep the action alive after this row, for a plain action
        // until the application object ends. Deleting a child also takes it off its parent's list.
        delete action.data();
    }
}

// Each known id must give a combo box bound to one system variable. CONTROL_LAYER is in capitals
// to show that case is ignored here too, and the last two rows cover ids that have no control.
TEST_F(DefinitionActions, ControlsAreThePropertyBoxesOfTheNineIds)
{
    struct Case
    {
        const wchar_t* id;
        const char* variable; // null: no control
    };
    const Case cases[] = {
        {L"control_OPTColor", "CECOLOR"},
        {L"control_Linetype", "CELTYPE"},
        {L"control_LineWeight", "CELWEIGHT"},
        {L"CONTROL_LAYER", "CLAYER"},
        {L"control_Plotstyle", "CPLOTSTYLE"},
        {L"control_TextStyle", "TEXTSTYLE"},
        {L"control_DimStyle", "DIMSTYLE"},
        {L"control_RlStyle", "CMLSTYLE"},
        {L"control_TableStyle", "CTABLESTYLE"},
        {L"control_Unknown", nullptr},
        {L"ID_LINE", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CTqString(c.id).toQString().toStdString());
        // Owns the box that CreateControl makes and deletes it at the end of the row, so the test
        // never deletes it itself.
        QWidget parent;
        CTqUIItemDefinitionImpl definition{CTqString(c.id)};
        QWidget* made = definition.CreateControl(&parent);
        if (!c.variable)
        {
            EXPECT_EQ(made, nullptr);
            // A null result is not enough: a widget created and then given up would still hang on
            // the parent.
            EXPECT_TRUE(parent.children().isEmpty());
            continue;
        }
        // The cast of a null pointer is null, so the ASSERT below catches both a missing control
        // and one of the wrong class.
        auto* box = dynamic_cast<CTqQtComboBox*>(made);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parent(), &parent);
        EXPECT_EQ(box->GetVariable().toQString(), QLatin1String(c.variable));
        EXPECT_EQ(box->minimumContentsLength(), 15);
        EXPECT_TRUE(box->IsDisabledOnCommand());
        EXPECT_TRUE(box->GetVARIESString().empty());
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
        if (auto* lineTypes = dynamic_cast<CTqQtLineTypeComboBox*>(box))
            EXPECT_TRUE(lineTypes->m_bShowOther);
    }
}

TEST_F(DefinitionActions, LargeButtonsShowASmallIconOnlyWhenItWasLoadedBefore)
{
    const QString icon = iconFile(QStringLiteral("small.png"));
    CTqPreferencesDisplay* display = m_framed.profiles.profile.GetPreferences()->Display();
    display->SetUseLargeToolbarsButtons(true);

    // Only the path of the small icon is set and nothing has asked for the icon yet, so with large
    // buttons the action stays without one.
    CTqUIItemDefinitionImpl notLoaded{CTqString(L"ID_A")};
    notLoaded.SetSmallIconInfo(CTqString(icon), CTqString());
    // The action has a parent as well, but deleting it through the unique_ptr first is fine, since
    // a QObject removes itself from its parent when destroyed.
    std::unique_ptr<QAction> bare(notLoaded.CreateToolbarAction());
    EXPECT_TRUE(bare->icon().isNull());

    CTqUIItemDefinitionImpl loaded{CTqString(L"ID_B")};
    loaded.SetSmallIconInfo(CTqString(icon), CTqString());
    // More than a check: this call loads the small icon, and it is the only step that sets this
    // definition apart from ID_A above.
    ASSERT_FALSE(loaded.GetSmallIcon().isNull());
    std::unique_ptr<QAction> shown(loaded.CreateToolbarAction());
    EXPECT_FALSE(shown->icon().isNull());

    // Small buttons load the small icon themselves.
    display->SetUseLargeToolbarsButtons(false);
    // A new definition is needed, because the one for ID_B already has its icon loaded and would
    // prove nothing about loading.
    CTqUIItemDefinitionImpl small{CTqString(L"ID_C")};
    small.SetSmallIconInfo(CTqString(icon), CTqString());
    std::unique_ptr<QAction> smallAction(small.CreateToolbarAction());
    EXPECT_FALSE(smallAction->icon().isNull());
    // A plain action never loads one; a menu entry does.
    CTqUIItemDefinitionImpl plain{CTqString(L"ID_D")};
    plain.SetLargeIconInfo(CTqString(icon), CTqString());
    // Made before the menu action from the same definition, so that no icon loaded for the menu
    // entry can be around yet.
    std::unique_ptr<QAction> plainAction(plain.CreateAction());
    EXPECT_TRUE(plainAction->icon().isNull());
    std::unique_ptr<QAction> menuAction(plain.CreateMenuAction());
    EXPECT_FALSE(menuAction->icon().isNull());
}

// Actions are not destroyed with their definition, so a menu or tool bar may still hold one
// afterwards. Triggering it then must do nothing; there is no value to compare, and getting to the
// end is the pass condition.
TEST_F(DefinitionActions, AnActionOutlivingItsDefinitionRunsNothing)
{
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_LINE"));
    std::unique_ptr<QAction> action(definition->CreateMenuAction());
    definition.reset();
    // Would reach the freed definition (and the services' abort) otherwise.
    action->trigger();
    SUCCEED();
}

TEST_F(DefinitionActions, TheMenuKindIsReadFromTheOpenedMenusName)
{
    struct Case
    {
        const char* name;
        int kind;
        const char* dxfName;
        const char* command;
    };
    // The markers are case-sensitive and may follow other text. The text after an object or
    // command marker is returned, split at the first marker, so A_menu_object_context_B comes back
    // whole. The main-menu name also contains the object marker but must give kind 1 with no type
    // name. Default names must end at the marker, hence 0 for menu_Default_context2.
    const Case cases[] = {
        {"menu_object_context_HATCH", 5, "HATCH", ""},
        {"x_main_menu_object_context_Y", 1, "", ""},
        {"menu_Default_context", 2, "", ""},
        {"menu_EditDefault_context", 3, "", ""},
        {"menu_CommandDefault_context", 4, "", ""},
        {"my menu_command_context_LINE", 6, "", "LINE"},
        {"menu_object_context_A_menu_object_context_B", 5, "A_menu_object_context_B", ""},
        {"Menu_Default_context", 0, "", ""},
        {"menu_Default_context2", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QMenu opened;
        // The name is set on the menu, but GetActionType gets the menu's action, so it has to go
        // from the action to its menu to read it.
        opened.setObjectName(QLatin1String(c.name));
        CTqString dxfName;
        CTqString command;
        EXPECT_EQ(CTqMenuEntries::GetActionType(opened.menuAction(), dxfName, command), c.kind);
        EXPECT_EQ(dxfName.toQString(), QLatin1String(c.dxfName));
        EXPECT_EQ(command.toQString(), QLatin1String(c.command));
    }
    // An action that opens no menu has no name to read and gives 0, as does a null pointer.
    QAction plain;
    CTqString dxfName;
    CTqString command;
    EXPECT_EQ(CTqMenuEntries::GetActionType(&plain, dxfName, command), 0);
    EXPECT_EQ(CTqMenuEntries::GetActionType(nullptr, dxfName, command), 0);

    // The live context menus carry those names.
    CTqUIMenuItemImpl objectMenu(CTqUIMenuItemImpl::kObjectContext, CTqString(L"CIRCLE"));
    CTqMenuImpl shown(&objectMenu, nullptr, false);
    EXPECT_EQ(CTqMenuEntries::GetActionType(shown.menuAction(), dxfName, command), 5);
    EXPECT_EQ(dxfName.toQString(), QStringLiteral("CIRCLE"));
    CTqUIMenuItemImpl defaultMenu(CTqUIMenuItemImpl::kDefaultContext);
    // The temporary menu lives until the end of the full expression, and objectName returns a
    // copy, so the comparison is valid.
    EXPECT_EQ(CTqMenuImpl(&defaultMenu, nullptr, false).objectName(),
              QStringLiteral("menu_Default_context"));
}

TEST_F(DefinitionActions, ACheckedIconKeepsItsFramedSizeOverRepeatedShowings)
{
    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"G"));
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_OPEN"));
    definition->SetSmallIconInfo(CTqString(iconFile(QStringLiteral("open.png"))), CTqString());
    group->AddItemDefinition(std::move(definition));
    // The group is moved into the customization, so later lookups go through the returned pointer.
    CTqUIGroupImpl* added = ui().AddGroup(std::move(group));
    CTqUIItemDefinitionImpl* open = added->FindItemDefinition(CTqString(L"ID_OPEN"));
    ASSERT_NE(open, nullptr);

    CTqUIMenuItemImpl root(CTqUIMenuItemImpl::kMenuBar);
    auto* entry = new CTqUIMenuItemImpl();
    entry->SetName(CTqString(L"!.Open"));
    entry->SetDefinition(open);
    root.GetChildren()->Add(entry);
    CTqMenuImpl menu(&root, nullptr, false);
    // Read before the first OnShow, which gives the menu its own style. Measured later, it would
    // already include the 6 extra pixels. With a base of 16, each of the three showings must give
    // 22, not 22, 28 and 34.
    const int base = menu.style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (int showing = 0; showing < 3; ++showing)
    {
        SCOPED_TRACE(showing);
        menu.OnShow();
        // No event loop runs here, so objects dropped with deleteLater would linger. Flushing them
        // makes the count of style children below reflect just the current showing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(menu.actions().size(), 1);
        QAction* shown = menu.actions().front();
        EXPECT_FALSE(shown->isCheckable());
        auto* style = qobject_cast<QMenuIconCheckedStyle*>(menu.style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetWidth(), base + 6);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_SmallIconSize), base + 6);
        // The style may enlarge the small icon only; other metrics have to match the application's
        // style.
        EXPECT_EQ(style->pixelMetric(QStyle::PM_MenuHMargin),
                  QApplication::style()->pixelMetric(QStyle::PM_MenuHMargin));
        EXPECT_EQ(menu.findChildren<QMenuIconCheckedStyle*>().size(), 1);
    }
    // Remove only unlinks the entry. Deleting it is left to the test, after the collection no
    // longer points at it.
    root.GetChildren()->Remove(entry);
    delete entry;
}

TEST_F(DefinitionActions, LockedMenusDisableEveryEntryTheyAdd)
{
    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"G"));
    group->AddItemDefinition(std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_OPEN")));
    group->AddItemDefinition(std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_TOOLBAR")));
    CTqUIGroupImpl* added = ui().AddGroup(std::move(group));
    CTqUIMenuItemImpl root(CTqUIMenuItemImpl::kMenuBar);
    for (const wchar_t* id : {L"ID_OPEN", L"ID_TOOLBAR"})
    {
        auto* entry = new CTqUIMenuItemImpl();
        entry->SetName(CTqString(id));
        entry->SetDefinition(added->FindItemDefinition(CTqString(id)));
        root.GetChildren()->Add(entry);
    }
    CTqMenuImpl menu(&root, nullptr, false);
    // The same menu is shown twice, unlocked and then locked. Each OnShow must rebuild the entries
    // rather than append, so the count stays 2 and the enabled state follows the flag at that
    // showing.
    for (bool locked : {false, true})
    {
        SCOPED_TRACE(locked);
        CTqUIMenuMac::instance()->setMenusDisabled(locked);
        menu.OnShow();
        ASSERT_EQ(menu.actions().size(), 2);
        for (QAction* action : menu.actions())
            EXPECT_EQ(action->isEnabled(), !locked) << action->text().toStdString();
    }
    // The flag sits in a singleton shared by the whole process, so it is reset here to keep menus
    // in later tests enabled.
    CTqUIMenuMac::instance()->setMenusDisabled(false);
    // Takes index 0 each time because the rest move up after a removal; a null from the empty
    // collection ends the loop.
    while (CTqUIMenuItemImpl* child = root.GetChildren()->GetItem(0))
    {
        root.GetChildren()->Remove(child);
        delete child;
    }
}
