#pragma once
// The entries a showing menu gets from the customisation model: one per child item
// (command, separator, sub-menu) and the special lists (open drawings, recent files,
// dock windows, repeat, start-up tool bars, recent input). Called by CTqMenuImpl each time
// a menu is about to show; nothing made here outlives the next showing.

#include <Tq/CTqString.h>

class CTqMenuImpl;
class CTqUIMenuItemImpl;
class QAction;
class QMenu;
class QString;

class CTqMenuEntries
{
public:
    // Adds the item's entry to the menu; false when nothing was added because the item
    // is obsolete or is an action without definition that is not a separator.
    static bool CreateSubMenu(CTqUIMenuItemImpl* item, CTqMenuImpl* menu);
    // Passes the label and state of an item whose command is Preferences, About or Quit
    // on to the application menu's action of that name. False for an obsolete item, a
    // sub-menu, a separator and an item without definition; true otherwise. The menu is
    // not used.
    static bool CreateOnSubMenuMacShadow(CTqUIMenuItemImpl* item, QMenu* menu);
    // The recent-input sub-menu: up to ten distinct earlier inputs, newest first.
    static void AddRecentInput(const QString& title, QMenu* menu);
    static void AddOpenedDrawings(QMenu* menu);
    static void AddRecentFiles(QMenu* menu);
    static void AddToolWidgets(QMenu* menu);
    // The shortcut text shown beside an entry, in the platform's notation.
    static CTqString GetKeySequence(const CTqUIMenuItemImpl* item);
    // The menu kind of the menu the action opens, read from that menu's object name: 1
    // for a name containing "_main", 2 to 4 for the default, edit and command context
    // menus, 5 (with the class name) and 6 (with the command) for the object and
    // command context menus; 0 for any other name and for an action that opens no menu.
    static int GetActionType(const QAction* action, CTqString& dxfName, CTqString& command);
    // The object name a context menu of that kind carries (empty for the other kinds).
    static QString ContextMenuName(int kind, const CTqString& dxfName, const CTqString& command);
};
