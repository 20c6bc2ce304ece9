#pragma once
// The UI manager as the program and add-on modules reach it: through the services
// object's GetTqUI. One per process; the services object never frees it through this
// interface. It owns the customisation groups and workspaces, is the only factory and
// destroyer of their items (the factories tell the UI reactors), builds the live menus
// and tool bars and follows the documents. Slot order is fixed.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>
#include <Tq/CTqUIContext.h>
#include <Tq/CTqUIGroup.h>
#include <Tq/CTqUIItems.h>
#include <Tq/CTqUIIterator.h>
#include <Tq/CTqUIReactor.h>

class CTqDocument;
class CTqHitTestInfo;
class CTqUIRibbonPanelItem;
class CTqUIRibbonQuickAccessBar;
class CTqUIRibbonQuickAccessBarItem;
class CTqUIRibbonRowElementItem;
class CTqUIRibbonRowItem;
class CTqUIRibbonSystemMenuItem;
class CTqUIRibbonTabItem;
class CTqUIToolbarItem;
class CTqUIWorkspace;

class CTqUI
{
public:
    // Kinds of menu items: 0 a plain entry, 2 the default context menu, 3 the edit-mode,
    // 4 the command-mode, 5 an object and 6 a command context menu.
    enum _MenuType
    {
        kMenuItem = 0,
        kDefaultContextMenu = 2,
        kEditModeContextMenu = 3,
        kCommandModeContextMenu = 4,
        kObjectContextMenu = 5,
        kCommandContextMenu = 6
    };
    // Kinds of tool bar items: a tool bar, button or separator; a control; a fly-out.
    enum _ToolbarType
    {
        kToolbarButton = 0,
        kToolbarControl = 1,
        kToolbarFlyout = 2
    };
    // Modifiers of a mouse click.
    enum _ButtonType
    {
        kPlainClick = 0,
        kShiftClick = 1,
        kCtrlClick = 2,
        kCtrlShiftClick = 3
    };
    // Where a tool bar or dock sits: the dock areas, or floating.
    enum _Orientation
    {
        kLeft = 1,
        kRight = 2,
        kTop = 4,
        kBottom = 8,
        kFloating = 16
    };

    virtual ~CTqUI() = default;

    virtual void LoadInterface() = 0;
    virtual bool SaveInterface() = 0;
    // One partial customisation file as a new registered group, handed back in group.
    virtual bool LoadResourceFile(const CTqString& path, CTqUIGroup** group) = 0;
    // With an empty group name the first definition of that id in group-name order.
    virtual CTqUIItemDefinition* FindItem(const CTqString& groupName,
                                          const CTqString& id) const = 0;
    // A definition made without a context runs in the default context.
    virtual CTqUIItemDefinition* CreateItemDefinition(const CTqString& id,
                                                      CTqUIContext* context) = 0;
    virtual void DestroyItemDefinition(CTqUIItemDefinition* definition) = 0;
    // Takes an unused definition out of every group without deleting it.
    virtual bool RemoveItemDefinition(CTqUIItemDefinition* definition) = 0;
    // False, and the group still the caller's, when the name is taken.
    virtual bool AddGroup(CTqUIGroup* group) = 0;
    virtual bool RemoveGroup(const CTqString& name) = 0;
    virtual CTqUIGroup* GetStartUpGroup() const = 0;
    virtual CTqUIWorkspace* GetStartUpWorkspace() const = 0;
    virtual CTqUIGroup* GetGroup(const CTqString& name) const = 0;
    // The groups in name order; the caller deletes the iterator.
    virtual CTqUIIterator<CTqUIGroup>* CreateGroupIterator() const = 0;
    virtual bool AddWorkspace(CTqUIWorkspace* workspace) = 0;
    virtual bool RemoveWorkspace(CTqUIWorkspace* workspace) = 0;
    virtual CTqUIWorkspace* GetWorkspace(const CTqString& name) const = 0;
    virtual CTqUIIterator<CTqUIWorkspace>* CreateWorkspaceIterator() const = 0;
    virtual CTqUIWorkspace* GetCurrentWorkspace() const = 0;
    virtual void SetCurrentWorkspace(CTqUIWorkspace* workspace) = 0;
    // A new braced identifier, different on every call.
    virtual CTqString CreateUniqueID() const = 0;
    virtual CTqUIGroup* CreateGroup(const CTqString& name, const CTqString& fileName) const = 0;
    virtual CTqUIGroup* CreateRuntimeGroup(const CTqString& name) const = 0;
    virtual CTqUIWorkspace* CreateWorkspace(const CTqString& name,
                                            const CTqString& fileName) const = 0;
    virtual CTqUIMenuItem* CreateMenuItem(_MenuType type, const CTqString& name,
                                          const CTqString& command, const CTqString& uid) = 0;
    virtual void DestroyMenuItem(CTqUIMenuItem* item) = 0;
    virtual CTqUIToolbarItem* CreateToolbarItem(_ToolbarType type, const CTqString& uid) = 0;
    virtual void DestroyToolbarItem(CTqUIToolbarItem* item) = 0;
    // This program has no ribbon: the factories make nothing, the destroyers do nothing.
    virtual CTqUIRibbonTabItem* CreateRibbonTabItem() = 0;
    virtual CTqUIRibbonPanelItem* CreateRibbonPanelItem() = 0;
    virtual CTqUIRibbonRowItem* CreateRibbonRowItem() = 0;
    virtual CTqUIRibbonRowElementItem* CreateRibbonRowElementItem() = 0;
    virtual CTqUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar() = 0;
    virtual CTqUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem() = 0;
    virtual CTqUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem() = 0;
    virtual void DestroyRibbonTabItem(CTqUIRibbonTabItem* item) = 0;
    virtual void DestroyRibbonPanelItem(CTqUIRibbonPanelItem* item) = 0;
    virtual void DestroyRibbonRowItem(CTqUIRibbonRowItem* item) = 0;
    virtual void DestroyRibbonRowElementItem(CTqUIRibbonRowElementItem* item) = 0;
    virtual void DestroyRibbonQuickAccessBar(CTqUIRibbonQuickAccessBar* item) = 0;
    virtual void DestroyRibbonSystemMenuItem(CTqUIRibbonSystemMenuItem* item) = 0;
    virtual void DestroyRibbonQuickAccessBarItem(CTqUIRibbonQuickAccessBarItem* item) = 0;
    // className: the object kind the action is for.
    virtual CTqUIDoubleClickAction* CreateDoubleClickAction(const CTqString& className,
                                                            const CTqString& unused) const = 0;
    virtual void DestroyDoubleClickAction(CTqUIDoubleClickAction* item) const = 0;
    virtual CTqUIAccelerator* CreateAccelerator(CTqUIItemDefinition* definition,
                                                const CTqString& key) const = 0;
    virtual void DestroyAccelerator(CTqUIAccelerator* item) const = 0;
    virtual CTqUIButton* CreateMouseButton(CTqUIItemDefinition* definition, int buttonNumber,
                                           const CTqString& name) const = 0;
    virtual void DestroyMouseButton(CTqUIButton* item) const = 0;
    virtual CTqUITabletMenu* CreateTabletMenu() const = 0;
    virtual void DestroyTabletMenu(CTqUITabletMenu* menu) const = 0;
    virtual CTqUITempOverrideKey* CreateTempOverrideKey(const CTqString& key) const = 0;
    virtual void DestroyTempOverrideKey(CTqUITempOverrideKey* item) const = 0;
    virtual CTqUIImageItem* CreateImageItem(const CTqString& name, const CTqString& uid) const = 0;
    virtual void DestroyImageItem(CTqUIImageItem* item) const = 0;
    // A run-time tool bar of the base group with its widget on the main window: the
    // widget's object name (empty without a main window).
    virtual CTqString CreateRuntimeToolbar(const CTqString& name) = 0;
    // A run-time tool bar in the named group, without a widget until the next update;
    // null when no group has that name.
    virtual CTqUIToolbarItem* CreateRuntimeToolbar(const CTqString& name,
                                                   const CTqString& groupName) = 0;
    // The run-time tool bar whose widget bears that object name, with its widget.
    virtual void DestroyRuntimeToolbar(const CTqString& objectName) = 0;
    // User context menus: the default menu, per object class (matched without regard to
    // case) and per command. The context stays its maker's.
    virtual void AddUserDefaultContextMenu(CTqUIContext* context) = 0;
    virtual void RemoveUserDefaultContextMenu(CTqUIContext* context) = 0;
    virtual void AddUserObjectContextMenu(const CTqString& className, CTqUIContext* context) = 0;
    virtual void RemoveUserObjectContextMenu(const CTqString& className,
                                             CTqUIContext* context) = 0;
    virtual void AddUserCommandContextMenu(const CTqString& command, CTqUIContext* context) = 0;
    virtual void RemoveUserCommandContextMenu(const CTqString& command,
                                              CTqUIContext* context) = 0;
    // Menu command strings ("G", "P", "M" and "I" forms): 5100, 5000 or -5001.
    virtual int Menucmd(CTqString command, CTqString& result) = 0;
    virtual bool CheckEvents(bool buttons, bool wheel, bool move, bool keys) = 0;
    virtual void ResetEvents() = 0;
    // A deferred rebuild of the interface; with reload the files are read again.
    virtual void Update(bool reload) = 0;
    virtual void UpdateMenu() = 0;
    virtual void UpdateRibbon() = 0;
    virtual void SetCleanScreenState(bool on) = 0;
    // Observers, told in the order they were added; adding one twice keeps one entry.
    virtual void AddUIReactor(CTqUIReactor* reactor) = 0;
    virtual void RemoveUIReactor(CTqUIReactor* reactor) = 0;
    // The run-time forms: the item is never written to a file.
    virtual CTqUIItemDefinition* CreateRuntimeItemDefinition(const CTqString& id,
                                                             CTqUIContext* context) = 0;
    virtual void DestroyRuntimeItemDefinition(CTqUIItemDefinition* definition) = 0;
    virtual CTqUIMenuItem* CreateRuntimeMenuItem(_MenuType type, const CTqString& name,
                                                 const CTqString& command,
                                                 const CTqString& uid) = 0;
    virtual void DestroyRuntimeMenuItem(CTqUIMenuItem* item) = 0;
    virtual CTqUIToolbarItem* CreateRuntimeToolbarItem(_ToolbarType type) = 0;
    // Hides the item, takes it out of every workspace and its group, and destroys it.
    virtual void DestroyRuntimeToolbarItem(CTqUIToolbarItem* item) = 0;
    // The root menus and tool bars the current layout shows; null when there are none
    // (tool bars: also in clean-screen mode). Valid until the next call.
    virtual CTqUIMenuItemCollection* GetVisibleMenuCollection() = 0;
    virtual CTqUIToolbarItemCollection* GetVisibleToolbarCollection() = 0;
    virtual void setBlockAppleMenuActions(bool block) = 0;
    virtual bool isMacMenuVisible() const = 0;
    virtual void clearMenuOnPrinting() = 0;
    virtual void setHideFloatingToolbars(bool hide) = 0;
    virtual bool DisplayContextMenu() = 0;
    virtual bool ProcessDoubleClick(const CTqHitTestInfo* hit) = 0;
    virtual bool ProcessMiddleButtonDoubleClick() = 0;
    // With the start-up group (workspace) as the last item when asked for.
    virtual CTqUIIterator<CTqUIGroup>* CreateGroupIterator(bool withStartUpGroup) const = 0;
    virtual CTqUIGroup* GetBaseGroup() const = 0;
    virtual CTqUIIterator<CTqUIWorkspace>*
    CreateWorkspaceIterator(bool withStartUpWorkspace) const = 0;
    virtual void UpdateDockMenu() = 0;
    // Document events: the interface follows the documents.
    virtual void DocumentCreateStarted(CTqDocument* document) = 0;
    virtual void DocumentCreated(CTqDocument* document) = 0;
    virtual void DocumentCreateCanceled(CTqDocument* document) = 0;
    virtual void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) = 0;
    virtual void DocumentActivated(CTqDocument* document) = 0;
};
