#pragma once
// The entries a showing menu gets from the customisation model: one per child item
// (command, separator, sub-menu) and the special lists (open drawings, recent files,
// dock windows, repeat, start-up tool bars, recent input). Called by CTqMenuImpl each time
// a menu is about to show; nothing made here outlives the next showing.

#include <Tq/CTqString.h>

class CTqMenuImpl;
class CTqUIMenuItemImpl;
class QMenu;
class QString;

class CTqMenuEntries
{
public:
    // Adds the item's entry to the menu; false when nothing was added because the item
    // is obsolete or is an action without definition that is not a separator.
    static bool CreateSubMenu(CTqUIMenuItemImpl* item, CTqMenuImpl* menu);
    // The recent-input sub-menu: up to ten distinct earlier inputs, newest first.
    static void AddRecentInput(const QString& title, QMenu* menu);
    static void AddOpenedDrawings(QMenu* menu);
    static void AddRecentFiles(QMenu* menu);
    static void AddToolWidgets(QMenu* menu);
    // The shortcut text shown beside an entry, in the platform's notation.
    static CTqString GetKeySequence(const CTqUIMenuItemImpl* item);
};
