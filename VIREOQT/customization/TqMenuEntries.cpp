/*
 * Builds the live Qt entries of a menu from customisation menu items, and translates between a
 * context menu's object name and its kind. CreateSubMenu is the main path: it turns one item into
 * a nested menu, a separator, a list chosen by the definition's id, or an ordinary action. Text,
 * grey state and check mark come from evaluating the item's name against the document that is
 * active at that moment, so the result is good for one showing only. Actions made here pass
 * through menuEntriesAdd, which applies the interface lock and makes the menu their owner. Dock
 * toggles and application menu actions belong to others, so they are added without a change of
 * parent.
 */
#include "customization/TqMenuEntries.h"

#include "app/TqApplication.h"
#include "commands/TqCommandsHistoryImpl.h"
#include "commands/TqDIESELParser.h"
#include "customization/TqMenuIconCheckedStyle.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqOpenedDocumentAction.h"
#include "customization/TqRecentFileAction.h"
#include "customization/TqRecentInputAction.h"
#include "customization/TqToolbarAction.h"
#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "documents/TqDatabaseImpl.h"
#include "documents/TqDocumentImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManager.h"
#include "settings/TqRecentFilesImpl.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqUIMenuMac.h"

#include <Tq/CTqDocumentIterator.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqFileData.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <array>
#include <memory>

namespace
{

CTqDocumentManager* menuEntriesDocumentManager()
{
    // Null while the system services are not available, so callers have to test the result.
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetTqDocumentManager() : nullptr;
}

// The item's label: its name evaluated as DIESEL, split into text and marks.
void label(const CTqUIMenuItemImpl* item, CTqString& text, bool& grey, bool& checked)
{
    OdSmartPtr<OdResBuf> token;
    // The active document may be null here, as menus are also built while no drawing is open.
    const CTqString shown =
        CTqDIESELParser(ACTIVE_DOCUMENT(), true).ParseString(item->GetName(), token);
    // Cleared before the split so that the caller's flags never carry over from an earlier item.
    grey = false;
    checked = false;
    CTqUIMenuItemImpl::SplitMenuModifiers(shown, text, grey, checked);
}

// The text an entry shows: its label, then a tab and its shortcut keys when it has any.
QString entryText(const CTqUIMenuItemImpl* item, bool& grey, bool& checked)
{
    CTqString text;
    label(item, text, grey, checked);
    QString shown = text.toQString();
    const CTqString keys = CTqMenuEntries::GetKeySequence(item);
    // QMenu draws what follows a tab in its shortcut column, so "Save" with Ctrl+S becomes
    // "Save\tCtrl+S". This is display only; no shortcut is registered on the action.
    if (!keys.empty())
        shown += QLatin1Char('\t') + keys.toQString();
    return shown;
}

bool idIs(const CTqUIItemDefinitionImpl* definition, const wchar_t* id)
{
    return definition && definition->GetId() == CTqString(id);
}

// While set (the interface is locked), every entry the menus add is disabled.
bool menuEntriesDisabled()
{
    return CTqUIMenuMac::instance()->areMenusDisabled();
}

void menuEntriesAdd(QMenu* menu, QAction* action)
{
    // Only ever disables. An action the caller has already greyed stays grey when the interface is
    // not locked.
    if (menuEntriesDisabled())
        action->setEnabled(false);
    // QMenu::addAction does not take ownership. With the menu as parent, the action is deleted
    // when the menu is cleared or destroyed.
    action->setParent(menu);
    menu->addAction(action);
}

// A checked entry with an icon shows the icon in a thin frame instead of a check mark;
// the menu's style then reports the framed size so that Qt does not shrink it.
void frameIcon(QAction* action, QMenu* menu)
{
    // Measured against the style beneath an earlier showing's own, or every showing
    // would frame a larger icon.
    auto* previous = qobject_cast<QMenuIconCheckedStyle*>(menu->style());
    const QStyle* measuring = previous ? previous->baseStyle() : menu->style();
    const int size = measuring->pixelMetric(QStyle::PM_SmallIconSize);
    const QPixmap inner = action->icon().pixmap(size, size, QIcon::Normal, QIcon::Off);
    // Three pixels are added on each side: a 16-pixel icon gives a 22-pixel pixmap with the icon
    // drawn from 3 to 18 and the frame lines at 0 and 20.
    QPixmap framed(inner.width() + 6, inner.height() + 6);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.drawPixmap(3, 3, inner);
    // The frame takes the menu's own text colour, so it stays visible in light and dark palettes.
    painter.setPen(menu->palette().color(QPalette::Current, QPalette::Text));
    painter.drawRect(0, 0, inner.width() + 4, inner.height() + 4);
    painter.end();
    QIcon icon;
    icon.addPixmap(framed, QIcon::Normal, QIcon::Off);
    action->setIcon(icon);
    // The style already on the menu reports the right size, so it is kept; the action has its
    // framed icon by now.
    if (previous && previous->GetWidth() == framed.width() &&
        previous->GetHeight() == framed.height())
        return;
    // The new style is in place before the old one is given up, and deleteLater puts off the
    // deletion until the event loop runs, so the menu never points at a deleted style.
    menu->setStyle(new QMenuIconCheckedStyle(framed.width(), framed.height(), menu));
    if (previous)
        previous->deleteLater();
}

// The repeat entry runs the last command through a copy of its definition made for this
// showing: the stored definition keeps its own command, so the group file and any button
// sharing it never pick up the session's last command.
void addRepeat(CTqUIItemDefinitionImpl* definition, QMenu* menu)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    // An empty name stands for both cases, no document and no last command, and leads to the _HELP
    // entry below.
    CTqString name = document ? document->GetLastCommandName(false) : CTqString();
    QAction* action = definition->CreateMenuAction();
    if (!action)
        return;
    if (name.empty())
    {
        name = CTqString(L"_HELP");
        action->setText(name.toQString());
    }
    else
    {
        // A last command "line" gives the entry "Repeat LINE" and the command "LINE " with a
        // trailing space.
        name = CTqString(name.toQString().toUpper());
        action->setText(QCoreApplication::translate("CTqUIMenuItemImpl", "Repeat ") +
                        name.toQString());
    }
    auto repeat =
        std::make_shared<CTqUIItemDefinitionImpl>(definition->GetId(), definition->GetContext());
    *repeat = *definition;
    // The runtime mark and the command are set after the assignment from the stored definition,
    // which could otherwise overwrite them.
    repeat->SetRuntime(true);
    repeat->SetCommand(CTqString(name.toQString() + QLatin1Char(' ')));
    // Drops every receiver of the signal, so that a click cannot also run the stored definition.
    // It has to come before the connect below, or it would remove that one too.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    // The lambda's shared pointer is what keeps the copied definition alive; it goes when the
    // action is deleted and the connection with it.
    QObject::connect(action, &QAction::triggered, action, [repeat]() { repeat->Run(); });
    // Undoes any disabling that came with the action. It must precede menuEntriesAdd, which has
    // the last word when the interface is locked.
    action->setEnabled(true);
    menuEntriesAdd(menu, action);
}

// The application menu's action that an item with this command stands for: Preferences,
// About or Quit (letter case ignored); null for any other command or before the main
// window has installed the application menu.
QAction* linkedApplicationAction(const CTqUIItemDefinitionImpl* definition)
{
    if (!definition)
        return nullptr;
    struct Linked
    {
        const char* id;
        int which;
    };
    static const Linked kLinked[] = {
        {"ID_PREFERENCE", CTqUIMenuMac::kPreferencesAction},
        {"ID_QUIT", CTqUIMenuMac::kQuitAction},
        {"ID_ABOUT", CTqUIMenuMac::kAboutAction},
    };
    // The id is compared, not the command text, so a definition under another id is not linked
    // even if it runs the same command.
    const QString id = definition->GetId().toQString();
    for (const Linked& linked : kLinked)
        if (id.compare(QLatin1String(linked.id), Qt::CaseInsensitive) == 0)
            return CTqUIMenuMac::instance()->getAction(linked.which);
    return nullptr;
}

bool idIsWithoutCase(const CTqUIItemDefinitionImpl* definition, const char* id)
{
    return definition &&
           definition->GetId().toQString().compare(QLatin1String(id), Qt::CaseInsensitive) == 0;
}

// Where the window system gathers Preferences, About and Quit into an application menu
// of its own, the pull-down menus leave those entries to it.
constexpr bool kSystemApplicationMenu =
#ifdef Q_OS_MACOS
    true;
#else
    false;
#endif

// The object names that tell the kind of a context menu; see GetActionType.
struct MenuEntriesKindName
{
    // The whole object name, or for a prefix row the text to look for in it.
    const char* name;
    int kind;
    // When set, the text may stand anywhere in the object name and what follows it is the
    // argument; otherwise the whole name must be equal.
    bool prefix;
};
// GetActionType takes the first row that fits, so the order counts: a name holding "_main" gives 1
// whatever else it holds. ContextMenuName reads the same table in the other direction, so a
// changed text stays consistent between the two.
const std::array<MenuEntriesKindName, 6> kMenuEntriesKindNames = {{
    {"_main", 1, true},
    {"menu_Default_context", 2, false},
    {"menu_EditDefault_context", 3, false},
    {"menu_CommandDefault_context", 4, false},
    {"menu_object_context_", 5, true},
    {"menu_command_context_", 6, true},
}};

} // namespace

// Tells the kind from the object name of the menu the action opens. "menu_object_context_LINE"
// gives 5 and sets dxfName to "LINE"; "menu_command_context_MOVE" gives 6 and sets command to
// "MOVE". Other kinds leave both strings as the caller passed them, and 0 means no submenu or a
// name that fits no row.
int CTqMenuEntries::GetActionType(const QAction* action, CTqString& dxfName, CTqString& command)
{
    const QMenu* opened = action ? action->menu() : nullptr;
    if (!opened)
        return 0;
    const QString name = opened->objectName();
    for (const MenuEntriesKindName& row : kMenuEntriesKindNames)
    {
        const QLatin1String text(row.name);
        if (!row.prefix)
        {
            if (name == text)
                return row.kind;
            continue;
        }
        const qsizetype at = name.indexOf(text);
        if (at < 0)
            continue;
        const CTqString rest(name.mid(at + text.size()));
        if (row.kind == 5)
            dxfName = rest;
        else if (row.kind == 6)
            command = rest;
        return row.kind;
    }
    return 0;
}

// The reverse of GetActionType for kinds 2 to 6: kind 6 with command "MOVE" gives
// "menu_command_context_MOVE". Kind 1 yields an empty string like an unknown kind, because its row
// holds only a part of a name.
QString CTqMenuEntries::ContextMenuName(int kind, const CTqString& dxfName,
                                        const CTqString& command)
{
    for (const MenuEntriesKindName& row : kMenuEntriesKindNames)
        if (row.kind == kind && kind >= 2)
        {
            if (kind == 5)
                return QLatin1String(row.name) + dxfName.toQString();
            if (kind == 6)
                return QLatin1String(row.name) + command.toQString();
            return QLatin1String(row.name);
        }
    return QString();
}

// Looks the definition up in the groups' accelerators and returns the keys in the platform's own
// notation, or an empty string when there are none. With several groups holding keys for it, the
// first in iteration order wins.
CTqString CTqMenuEntries::GetKeySequence(const CTqUIMenuItemImpl* item)
{
    const CTqUIItemDefinitionImpl* definition = item ? item->GetDefinition() : nullptr;
    if (!definition)
        return CTqString();
    QKeySequence keys;
    CTqUIImpl* ui = GetTqUIImpl();
    // Without a drawing only the no-document group's keys are considered; the other groups are not
    // searched.
    if (!ACTIVE_DOCUMENT())
    {
        auto* startUp = dynamic_cast<CTqUIGroupImpl*>(ui->GetNoDocumentGroup());
        if (startUp && startUp->GetAccelerators()->ResolveDefinition(definition, keys))
            return CTqString(keys.toString(QKeySequence::NativeText));
        return CTqString();
    }
    // The iterator is handed over to the caller, so the unique pointer deletes it on each way out.
    std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
    for (; !groups->Done(); groups->Next())
    {
        auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem());
        if (group && group->GetAccelerators()->ResolveDefinition(definition, keys))
            return CTqString(keys.toString(QKeySequence::NativeText));
    }
    return CTqString();
}

// True means the item was dealt with, not that an entry appeared: it is also the answer when the
// definition yields no action or a list is empty. False is for a null argument, an obsolete item,
// or an action item without a definition.
bool CTqMenuEntries::CreateSubMenu(CTqUIMenuItemImpl* item, CTqMenuImpl* menu)
{
    if (!item || !menu || item->IsObsolete())
        return false;
    CTqUIItemDefinitionImpl* definition = item->GetDefinition();
    CTqString text;
    bool grey = false;
    bool checked = false;
    if (!item->IsAction())
    {
        // Parented to the showing menu, which deletes it before its next showing.
        auto* sub = new CTqMenuImpl(item, menu, false);
        if (definition)
            sub->setIcon(definition->GetSmallIcon());
        label(item, text, grey, checked);
        sub->setTitle(text.toQString());
        bool enabled = !grey;
        // With no drawing open, a greyed submenu is still made available if at least one direct
        // child can run without a document. Deeper levels are not examined.
        if (grey && !ACTIVE_DOCUMENT())
            for (CTqUIMenuItemImpl* child : *item->GetChildren())
                if (child && child->GetDefinition() &&
                    !child->GetDefinition()->IsDocumentRequired())
                    enabled = true;
        sub->setEnabled(enabled);
        menu->addMenu(sub);
        return true;
    }
    // Tested before the definition is required, since a separator may have none.
    if (item->IsSeparator())
    {
        menu->addSeparator();
        return true;
    }
    if (!definition)
        return false;
    // These ids are placeholders: what they add comes from the state of the session, not from an
    // action of the definition.
    if (idIs(definition, L"menu_MOD"))
        AddOpenedDrawings(menu);
    else if (idIs(definition, L"menu_MRU"))
        AddRecentFiles(menu);
    else if (idIs(definition, L"ID_REPEAT"))
        addRepeat(definition, menu);
    else if (idIs(definition, L"ID_TOOLBAR"))
        menuEntriesAdd(menu, new CTqToolbarAction(item->GetName(), definition->GetDescription()));
    else if (idIs(definition, L"menu_MTW"))
        AddToolWidgets(menu);
    else
    {
        // In a menu of type 2, ID_PREFERENCE is left as an ordinary entry; the other two ids are
        // linked in every type.
        const bool linkedEntry =
            idIsWithoutCase(definition, "ID_QUIT") || idIsWithoutCase(definition, "ID_ABOUT") ||
            (idIsWithoutCase(definition, "ID_PREFERENCE") && menu->GetType() != 2);
        if (linkedEntry)
        {
            // Brings the shared action's text, enabled state and check mark up to date before it
            // is shown.
            CreateOnSubMenuMacShadow(item, menu);
            if (kSystemApplicationMenu)
                return true;
            // No system menu takes the application menu's actions here and that menu is
            // hidden, so its action shows where the menu file puts the entry. It belongs
            // to the application menu, which keeps it when this menu is cleared.
            if (QAction* linked = linkedApplicationAction(definition))
            {
                // The update above may just have enabled the action, so the lock is applied after
                // it. menuEntriesAdd would do this as well, but it would also make this menu the
                // owner.
                if (menuEntriesDisabled())
                    linked->setEnabled(false);
                menu->addAction(linked);
                return true;
            }
            // Before the main window has installed that menu, an ordinary entry.
        }
        QAction* action = definition->CreateMenuAction();
        if (!action)
            return true;
        // The text comes from the menu item, so two items sharing a definition can read
        // differently. The call also fills grey and checked, which the lines below depend on.
        action->setText(entryText(item, grey, checked));
        if (grey || (definition->IsDocumentRequired() && !ACTIVE_DOCUMENT()) ||
            menuEntriesDisabled())
            action->setEnabled(false);
        if (checked)
        {
            // Without an icon the ordinary check mark serves; with one, the frame takes its place
            // and the action is not made checkable here.
            if (action->icon().isNull())
            {
                action->setIcon(QIcon());
                action->setCheckable(true);
                action->setChecked(true);
            }
            else
                frameIcon(action, menu);
        }
        menuEntriesAdd(menu, action);
    }
    return true;
}

void CTqMenuEntries::AddRecentInput(const QString& title, QMenu* menu)
{
    auto* document = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());
    if (!document || !menu)
        return;
    auto* database = dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase());
    const CTqUnitsFormatter* formatter = database ? database->GetUnitsFormatter() : nullptr;
    // A null history value becomes an empty string, which the first test below takes as no history
    // at all.
    auto textOf = [&](const OdResBufPtr& value)
    {
        CTqString text;
        if (!value.isNull())
            CTqUtils::ConvertToString(text, value.get(), formatter);
        return text;
    };
    CTqString text = textOf(document->GetPrevHistory(false));
    // Leaves before the submenu is made, so that an empty history shows no title.
    if (text.empty())
        return;
    QStringList inputs;
    // Relies on each GetPrevHistory call moving on to another input. A repeated input uses up a
    // round, so the submenu can hold fewer than ten entries. The comparison is exact: "line" and
    // "LINE" are both kept.
    for (int round = 0; round < 10; ++round)
    {
        if (!inputs.contains(text.toQString()))
            inputs << text.toQString();
        text = textOf(document->GetPrevHistory(false));
    }
    QMenu* recent = menu->addMenu(title);
    for (const QString& input : inputs)
    {
        menuEntriesAdd(recent, new CTqRecentInputAction(CTqString(input)));
    }
}

void CTqMenuEntries::AddOpenedDrawings(QMenu* menu)
{
    // QMenu by default collapses neighbouring separators and hides those at either end, so the
    // pair around the list leaves no stray line when the list is empty.
    menu->addSeparator();
    CTqDocumentManager* manager = menuEntriesDocumentManager();
    if (!manager)
        return;
    CTqDocument* active = manager->GetActiveDocument();
    OdSmartPtr<CTqDocumentIterator> documents = manager->CreateDocumentIterator();
    int number = 1;
    for (; !documents.isNull() && !documents->Done(); documents->Step(), ++number)
    {
        auto* document = dynamic_cast<CTqDocumentImpl*>(documents->Document());
        auto* database =
            document ? dynamic_cast<CTqDatabaseImpl*>(document->GetDatabase()) : nullptr;
        if (!database)
            return;
        CTqFileData* file = database->GetFileData();
        // The ampersand makes the number's first digit the access key, so the tenth drawing, "&10
        // ", answers to 1 like the first.
        QString text =
            QStringLiteral("&%1 ").arg(number) + CTqString(database->getFilename()).toQString();
        if (file && file->IsReadOnly())
            text += QCoreApplication::translate("CTqUIMenuItemImpl", " - Read Only");
        auto* action = new CTqOpenedDocumentAction(CTqString(text), document);
        if (document == active)
        {
            action->setCheckable(true);
            action->setChecked(true);
        }
        menuEntriesAdd(menu, action);
    }
    menu->addSeparator();
}

void CTqMenuEntries::AddRecentFiles(QMenu* menu)
{
    menu->addSeparator();
    CTqSystemServices* services = GetTqSystemServices();
    CTqProfileManager* manager = services ? services->GetTqProfileManager() : nullptr;
    auto* fixed = manager ? dynamic_cast<CTqProfileImpl*>(manager->ProfileGetFixed()) : nullptr;
    // The list hangs on the fixed profile. If any link of this chain is missing, just the
    // separators are added.
    CTqRecentFilesImpl* recent = fixed ? fixed->GetRecentFilesImpl() : nullptr;
    int number = 1;
    if (recent)
        for (const CTqString& path : recent->GetFileNames())
        {
            // Only the shown text gets native separators; the action receives the path as it is
            // stored.
            const QString text =
                QStringLiteral("&%1 ").arg(number++) + QDir::toNativeSeparators(path.toQString());
            menuEntriesAdd(menu, new CTqRecentFileAction(CTqString(text), path));
        }
    menu->addSeparator();
}

void CTqMenuEntries::AddToolWidgets(QMenu* menu)
{
    CTqApplication* application = GetApp();
    CTqMainWindowImpl* window = application ? application->GetMainFrameImpl() : nullptr;
    if (!window)
        return;
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
        if (QAction* toggle = dock->GetToggleViewAction())
        {
            // Written both ways, unlike in menuEntriesAdd: the toggle outlives this menu, so one
            // disabled during a lock has to be enabled again at a later showing.
            toggle->setEnabled(!menuEntriesDisabled());
            menu->addAction(toggle);
        }
}

// Carries an item's text and state over to the application menu's action of the same id, adding
// nothing to a menu. The result is false for items that cannot have such an action (null,
// obsolete, submenu, separator, no definition) and true otherwise, even when no action is linked.
bool CTqMenuEntries::CreateOnSubMenuMacShadow(CTqUIMenuItemImpl* item, QMenu*)
{
    if (!item || item->IsObsolete() || !item->IsAction() || item->IsSeparator())
        return false;
    CTqUIItemDefinitionImpl* definition = item->GetDefinition();
    if (!definition)
        return false;
    // Entries with these ids are filled from the session or made specially, so there is no single
    // text or state to carry over.
    for (const wchar_t* special :
         {L"menu_MOD", L"ID_RECENT_INPUT", L"menu_MRU", L"ID_REPEAT", L"ID_TOOLBAR"})
        if (idIs(definition, special))
            return true;
    QAction* linked = linkedApplicationAction(definition);
    if (!linked)
        return true;
    bool grey = false;
    bool checked = false;
    // Has to run before the state is worked out, because it sets grey and checked.
    linked->setText(entryText(item, grey, checked));
    // Worked out afresh at every call, so that an entry greyed while no drawing was open
    // comes back once one is; blocked application-menu actions stay disabled.
    const bool off = grey || (definition->IsDocumentRequired() && !ACTIVE_DOCUMENT());
    linked->setEnabled(!off && !CTqUIMenuMac::instance()->areAppleMenuActionsBlocked());
    // Makes room for the check mark; no frame is drawn on this action.
    if (checked)
        linked->setIcon(QIcon());
    // Both are written at every call, or the long-lived action would keep a check mark from an
    // earlier showing.
    linked->setCheckable(checked);
    linked->setChecked(checked);
    return true;
}
