#pragma once
// The UI manager: turns the loaded customisation groups and workspaces into the main
// window's menus, tool bars, context menus, mouse-button and double-click actions and
// shortcut keys, keeps the window layout, and switches between the interface with and
// without a drawing. One process-wide instance (GetTqUIImpl), which the services
// object takes up at its construction and hands out as GetTqUI; it drives its life
// (LoadInterface, CreateMenu, CreateToolBars, SwitchUILayout at start).

#include "app/TqCIPUIRecorder.h"
#include "customization/TqUI.h"
#include "customization/TqUIContextImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIAcceleratorImpl.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUITabletMenuImpl.h"
#include "customization/TqUITempOverrideKeyImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>
#include <Tq/CTqString.h>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <string>
#include <memory>
#include <algorithm>
#include <vector>

class CTqDockWidgetImpl;
class CTqDocument;
class CTqMainWindowImpl;
class CTqDocumentManagerReactor;
class CTqHitTestInfo;
class CTqUIImplDocumentReactor;
class CTqUIImplEventHandler;
class QMainWindow;
class QMenuBar;
class QToolBar;
class CTqSettingsImpl;
class CTqToolBarImpl;
class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIGroupIterator;
class CTqUIImageItemImpl;
class CTqUITabletMenuImpl;
class CTqUIAcceleratorImpl;
class CTqUIButtonImpl;
class CTqUIContext;
class CTqUIDoubleClickActionImpl;
class CTqUIReactor;
class CTqUIToolbarItemImpl;
class CTqUIItemDefinitionImpl;
class CTqUIMenuItemImpl;
class CTqUITempOverrideKeyImpl;
class CTqUIToolbarItem;
class CTqUIWorkspace;
class CTqUIWorkspaceImpl;
class CTqUIWorkspaceIterator;
class QAction;
class QDomDocument;
class QWidget;

// A list of items that it does not own, seen as a collection.
template <class Interface, class Item> class CTqUIItemListView : public Interface
{
public:
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    Item* GetItemAt(unsigned index) const override
    {
        return index < m_items.size() ? m_items[index] : nullptr;
    }
    std::vector<Item*> m_items;
};
using CTqUIMenuItemListView = CTqUIItemListView<CTqUIMenuItemCollection, CTqUIMenuItem>;
// The tool bars a layout shows, seen as a collection: read only, since what it lists
// follows the workspaces and is not changed through it.
class CTqUIToolbarItemListView
    : public CTqUIItemListView<CTqUIToolbarItemCollection, CTqUIToolbarItem>
{
public:
    bool Has(const CTqUIToolbarItem* item) const override
    {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
    }
    bool Add(CTqUIToolbarItem*) override { return false; }
    bool InsertAfter(const CTqUIToolbarItem*, CTqUIToolbarItem*) override { return false; }
    bool Remove(CTqUIToolbarItem*) override { return false; }
};

class CTqUIImpl : public CTqUI
{
public:
    CTqUIImpl();
    ~CTqUIImpl() override;

    // Appends one keyword action per keyword the active document's current prompt
    // lists, in prompt order; withSelection adds a selection's own options and leaves
    // out fence selection. False (nothing appended) without an active document or
    // keywords. The caller owns the actions.
    bool AddKeywords(QList<QAction*>& list, bool withSelection);

    // The registered groups in name order, then the start-up group when asked for; the
    // iterator is the caller's to delete.
    CTqUIGroupIterator* CreateGroupIterator() const override { return CreateGroupIterator(false); }
    CTqUIGroupIterator* CreateGroupIterator(bool withStartUpGroup) const override;
    // Registers the group under its name; null (and the group deleted) when the name is
    // taken. A group that is neither the base group nor a run-time group has its file
    // name listed among the base group's partial files.
    CTqUIGroupImpl* AddGroup(std::unique_ptr<CTqUIGroupImpl> group);
    // The same taking a raw group: false, and the group still the caller's, when the
    // name is taken.
    bool AddGroup(CTqUIGroup* group) override;
    // Unregisters and deletes a group; never the base group. Its menus and tool bars
    // leave every workspace and its tool-bar widgets go.
    bool RemoveGroup(const CTqString& name) override;
    // Deletes every group, the base group and the start-up group included.
    void RemoveAllGroups();
    CTqUIGroup* GetGroup(const CTqString& name) const override;
    size_t GetGroupsCount() const { return m_groups.size(); }
    // The main customisation group (also registered under its name).
    CTqUIGroupImpl* GetBaseGroupImpl() const { return m_baseGroup; }
    CTqUIGroup* GetBaseGroup() const override;
    void SetBaseGroup(CTqUIGroup* group);
    // The group of the start-up menu, shown while no drawing is open; never registered.
    // Its tool bars are not placed by row and column.
    CTqUIGroup* GetStartUpGroup() const override { return m_startUpGroup; }
    CTqUIGroup* GetNoDocumentGroup() const { return m_startUpGroup; }
    // Marks a group as the start-up group without taking it.
    void SetStartUpGroup(CTqUIGroup* group) { m_startUpGroup = group; }
    // Lists a partial customisation file with the base group; nothing without one.
    void AddPartialFile(const CTqString& path);
    // New groups for the caller to register with AddGroup; a run-time group has no file
    // and is never saved.
    CTqUIGroupImpl* CreateGroup(const CTqString& name, const CTqString& fileName) const override;
    CTqUIGroupImpl* CreateRuntimeGroup(const CTqString& name) const override;
    // The definition of that id: with no group name the first in group-name order, else
    // (or when that finds none) the named group's; null for an empty id.
    CTqUIItemDefinitionImpl* FindItem(const CTqString& groupName,
                                      const CTqString& id) const override;
    // Takes an unused definition out of every group that holds it (the start-up group
    // included) without deleting it; false while items use it or no group held it.
    bool RemoveItemDefinition(CTqUIItemDefinition* definition) override;
    // Puts every root menu and tool bar of the group into the workspace.
    void CopyGroupToWorkspace(CTqUIGroup* group, CTqUIWorkspace* workspace) const;
    // A new braced identifier, different on every call.
    static CTqString NewUniqueID();
    CTqString CreateUniqueID() const override { return NewUniqueID(); }
    // The context of every definition made without one of its own.
    CTqUIContext* GetDefaultContext() { return &m_defaultContext; }

    // The loaded group with exactly that id or name, else null.
    CTqUIGroupImpl* GetGroupImplById(const CTqString& id) const;
    CTqUIGroupImpl* GetGroupImpl(const CTqString& name) const;

    // Workspaces, kept by name. A new workspace is the caller's until AddWorkspace takes
    // it (false, and still the caller's, when the name is taken); RemoveWorkspace deletes
    // its file and gives the object back to the caller.
    CTqUIWorkspaceImpl* CreateWorkspace(const CTqString& name,
                                        const CTqString& fileName) const override;
    bool AddWorkspace(CTqUIWorkspace* workspace) override;
    bool RemoveWorkspace(CTqUIWorkspace* workspace) override;
    CTqUIWorkspace* GetWorkspace(const CTqString& name) const override;
    CTqUIWorkspaceImpl* GetWorkspaceImpl(const CTqString& name) const;
    // In name order, then the start-up workspace when asked for; the caller deletes it.
    CTqUIWorkspaceIterator* CreateWorkspaceIterator() const override
    {
        return CreateWorkspaceIterator(false);
    }
    CTqUIWorkspaceIterator* CreateWorkspaceIterator(bool withStartUpWorkspace) const override;
    // Calls visit(CTqUIWorkspaceImpl&) for every workspace, the start-up one included; it
    // walks a copy of the registry, so visit may add or remove workspaces.
    template <class Visit> void ForEachWorkspace(Visit visit) const
    {
        std::unique_ptr<CTqUIWorkspaceIterator> workspaces(CreateWorkspaceIterator(true));
        for (; !workspaces->Done(); workspaces->Next())
            if (auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(workspaces->GetItem()))
                visit(*workspace);
    }
    CTqUIWorkspace* GetCurrentWorkspace() const override { return m_currentWorkspace; }
    // Makes it current, leaves full screen (and clean screen with it) and names it as the
    // current profile's workspace. Nothing is rebuilt here.
    void SetCurrentWorkspace(CTqUIWorkspace* workspace) override;
    // The workspace of the no-document interface; owned here, never in the map.
    CTqUIWorkspaceImpl* GetStartUpWorkspace() const override { return m_startUpWorkspace.get(); }
    void SetStartUpWorkspace(std::unique_ptr<CTqUIWorkspaceImpl> workspace);
    CTqUIWorkspaceImpl* GetNoDocumentWorkspace() const { return m_startUpWorkspace.get(); }
    // Deletes every workspace and the start-up workspace; no current workspace after.
    void ClearWorkspaces();
    // Reads every "*.xml" of the profile's workspace folders (sorted by name, ignoring
    // case) and makes the profile's workspace current: else the lowest name, else a new
    // "Classic Default".
    void LoadWorkspaces();
    // The workspace whose name is name without regard to letter case, or null.
    CTqUIWorkspace* FindWorkspace(const CTqString& name) const;
    // The workspace the start switch "-w" names becomes current; a name no workspace
    // has is told, and the current one stays.
    void UseStartUpSwitchWorkspace(const CTqString& name);
    // Each workspace writes its file.
    void SaveWorkspaces();
    // Writes every group that is not a run-time group to its file (not a group whose load
    // failed part-way, nor an empty main group), then the workspaces. Always true.
    bool SaveXMLFile();
    bool SaveInterface() override { return SaveXMLFile(); }
    // The three comments at the head of every customisation file.
    static QStringList GetXMLWarning();

    // Factories of shortcut keys and temporary override keys; the destroyers accept null.
    CTqUIAcceleratorImpl* CreateAccelerator(CTqUIItemDefinition* definition,
                                            const CTqString& uid) const override;
    void DestroyAccelerator(CTqUIAccelerator* item) const override;
    CTqUITempOverrideKeyImpl* CreateTempOverrideKey(const CTqString& uid) const override;
    void DestroyTempOverrideKey(CTqUITempOverrideKey* item) const override;
    // Factories of mouse and tablet buttons (a use of the definition taken, name empty)
    // and double-click actions (a non-empty first text is the class name); the destroyers
    // accept null.
    CTqUIButtonImpl* CreateMouseButton(CTqUIItemDefinition* definition, int buttonNumber,
                                       const CTqString& name) const override;
    void DestroyMouseButton(CTqUIButton* item) const override;
    CTqUIDoubleClickActionImpl* CreateDoubleClickAction(const CTqString& className,
                                                        const CTqString& unused) const override;
    void DestroyDoubleClickAction(CTqUIDoubleClickAction* item) const override;
    // An empty tablet menu, and an image menu item with a name and UID; the destroyers
    // accept null.
    CTqUITabletMenuImpl* CreateTabletMenu() const override;
    void DestroyTabletMenu(CTqUITabletMenu* menu) const override;
    CTqUIImageItemImpl* CreateImageItem(const CTqString& name, const CTqString& uid) const override;
    void DestroyImageItem(CTqUIImageItem* item) const override;
    // Factories that tell the UI reactors: the caller owns the new item until a group or
    // collection takes it. The runtime forms mark the item so that it is never saved. The
    // destroyers tell the reactors first (also for null), then delete.
    // A definition made without a context runs in the default context.
    // A definition this model did not make is left alone by the destroyers.
    CTqUIItemDefinitionImpl* CreateItemDefinition(const CTqString& id,
                                                  CTqUIContext* context = nullptr) override;
    CTqUIItemDefinitionImpl* CreateRuntimeItemDefinition(const CTqString& id,
                                                         CTqUIContext* context = nullptr) override;
    void DestroyItemDefinition(CTqUIItemDefinition* definition) override;
    void DestroyRuntimeItemDefinition(CTqUIItemDefinition* definition) override
    {
        DestroyItemDefinition(definition);
    }
    CTqUIMenuItemImpl* CreateMenuItem(int type, const CTqString& dxfName, const CTqString& command,
                                      const CTqString& uid);
    CTqUIMenuItemImpl* CreateMenuItem(_MenuType type, const CTqString& dxfName,
                                      const CTqString& command, const CTqString& uid) override
    {
        return CreateMenuItem(int(type), dxfName, command, uid);
    }
    CTqUIMenuItemImpl* CreateRuntimeMenuItem(int type, const CTqString& dxfName,
                                             const CTqString& command, const CTqString& uid);
    CTqUIMenuItemImpl* CreateRuntimeMenuItem(_MenuType type, const CTqString& dxfName,
                                             const CTqString& command,
                                             const CTqString& uid) override
    {
        return CreateRuntimeMenuItem(int(type), dxfName, command, uid);
    }
    void DestroyMenuItem(CTqUIMenuItem* item) override;
    void DestroyRuntimeMenuItem(CTqUIMenuItem* item) override { DestroyMenuItem(item); }
    CTqUIToolbarItemImpl* CreateToolbarItem(int type, const CTqString& uid);
    CTqUIToolbarItemImpl* CreateToolbarItem(_ToolbarType type, const CTqString& uid) override
    {
        return CreateToolbarItem(int(type), uid);
    }
    CTqUIToolbarItemImpl* CreateRuntimeToolbarItem(int type);
    CTqUIToolbarItemImpl* CreateRuntimeToolbarItem(_ToolbarType type) override
    {
        return CreateRuntimeToolbarItem(int(type));
    }
    // Hides the item, takes it out of every workspace (the start-up one included) and out
    // of its group's tool bars, and destroys it.
    void DestroyRuntimeToolbarItem(CTqUIToolbarItem* item) override;

    // This program has no ribbon: the ribbon factories make nothing, the destroyers and
    // UpdateRibbon do nothing.
    CTqUIRibbonTabItem* CreateRibbonTabItem() override;
    CTqUIRibbonPanelItem* CreateRibbonPanelItem() override;
    CTqUIRibbonRowItem* CreateRibbonRowItem() override;
    CTqUIRibbonRowElementItem* CreateRibbonRowElementItem() override;
    CTqUIRibbonQuickAccessBar* CreateRibbonQuickAccessBar() override;
    CTqUIRibbonSystemMenuItem* CreateRibbonSystemMenuItem() override;
    CTqUIRibbonQuickAccessBarItem* CreateRibbonQuickAccessBarItem() override;
    void DestroyRibbonTabItem(CTqUIRibbonTabItem* item) override;
    void DestroyRibbonPanelItem(CTqUIRibbonPanelItem* item) override;
    void DestroyRibbonRowItem(CTqUIRibbonRowItem* item) override;
    void DestroyRibbonRowElementItem(CTqUIRibbonRowElementItem* item) override;
    void DestroyRibbonQuickAccessBar(CTqUIRibbonQuickAccessBar* item) override;
    void DestroyRibbonSystemMenuItem(CTqUIRibbonSystemMenuItem* item) override;
    void DestroyRibbonQuickAccessBarItem(CTqUIRibbonQuickAccessBarItem* item) override;
    void UpdateRibbon() override;

    // Observers, told in the order they were added; adding one twice keeps one entry.
    void AddUIReactor(CTqUIReactor* reactor) override;
    void RemoveUIReactor(CTqUIReactor* reactor) override;
    void Fire_OnToolbarItemCreated(CTqUIToolbarItem* item);
    void Fire_OnItemDefinitionCreated(CTqUIItemDefinition* definition);
    void Fire_OnMenuItemCreated(CTqUIMenuItem* item);
    void Fire_OnToolbarItemAboutToDestroy(CTqUIToolbarItem* item);
    void Fire_OnItemDefinitionAboutToDestroy(CTqUIItemDefinition* definition);
    void Fire_OnMenuItemAboutToDestroy(CTqUIMenuItem* item);
    void Fire_OnToolbarWidgetCreated(const CTqUIToolbarItem* item, QToolBar* bar);
    void Fire_OnSubMenuAboutToShow(CTqUIMenuItem* item);
    void Fire_OnInterfaceAboutToReload();
    void Fire_OnInterfaceReloaded();

    // Context menus that add-on modules contribute to: for the default menu, under an
    // object class name (kept as given, matched without regard to case) and under a
    // command name (kept in upper case). A later registration of a name replaces the
    // earlier one.
    void AddUserDefaultContextMenu(CTqUIContext* context) override;
    void RemoveUserDefaultContextMenu(CTqUIContext* context) override;
    void AddUserObjectContextMenu(const CTqString& className, CTqUIContext* context) override;
    void RemoveUserObjectContextMenu(const CTqString& className, CTqUIContext* context) override;
    void AddUserCommandContextMenu(const CTqString& command, CTqUIContext* context) override;
    void RemoveUserCommandContextMenu(const CTqString& command, CTqUIContext* context) override;

    // The cursor menu that "$P0=alias" macros choose and "$P0=*" pops up: only section 0
    // is kept; any other section reads as null and is not stored. Cleared when the
    // group that owns the item goes.
    CTqUIMenuItemImpl* GetMenuSectionItem(int section) const;
    void SetMenuSectionItem(int section, CTqUIMenuItemImpl* item);

    // Menu command strings of add-on applications and LISP programs ("G", "P", "M" and
    // "I" forms): grey, tick and query menu entries, evaluate DIESEL, choose and show
    // image menus. Returns 5100, 5000 or -5001; result receives the text of queries
    // and evaluations.
    int Menucmd(CTqString command, CTqString& result) override;

    // Gives a window of its own the live shortcut keys of every loaded group. Nothing is
    // removed first: a second call doubles them.
    void CreateShortcutsForWidget(QWidget* widget) const;

    // Puts the live temporary override keys of every loaded group on the main window, in
    // place of those put there before: one per key with keys and a key-down macro. Keys
    // that a shortcut key or a built-in function key holds, or an earlier override key
    // took, are left to them. Answers how many were made.
    int InstallTempOverrideKeys();

    // A foreign CUI file: the partial files of its "CommonItems" are loaded as partial
    // customisation files (a relative name beside the file; one outside the file's folder
    // is not read, as it would be written back there), each "MenuGroup" becomes a
    // registered group (its macros and input items; a name already taken is skipped),
    // kept as a group file beside the file ("<name>.xml", else "<name>-<n>.xml") listed
    // with the main file's partial files; one that holds nothing or cannot be written
    // stays for this session. Each "Workspace" becomes a registered workspace, kept in
    // the first workspace folder as its name and ".xml", showing the root menus and tool
    // bars it names by group name. A workspace name that is not one plain file name
    // (folder parts, "..", control characters) is refused. False when there is no main
    // window, no such file, the file does not parse (reported) or no group or workspace
    // was read.
    bool LoadCUIFile(const CTqString& path, bool asBaseGroup);
    static bool IsPlainWorkspaceName(const QString& name);
    // The workspaces (and the groups and partial files) of the top-level
    // "WorkspaceRoot.cui" of a zipped CUI package, read in memory. A package that is no
    // readable archive or holds no such entry adds nothing. False only without a current
    // profile.
    bool GetWorkspaceFromCUIXFile(const CTqString& path);

    // Interface loading: the start-up menu, the profile's main customisation file with
    // its partial files and every workspace file; then the current workspace.
    void LoadInterface() override;
    // One partial customisation file as a new registered group; false when it cannot be
    // found or read, names the main group or its name is taken. A zipped CUI package
    // brings the workspaces of its "WorkspaceRoot.cui" as well.
    bool LoadResourceFile(const CTqString& path, CTqUIGroup** group = nullptr) override;
    // The names of the groups that loads since the last call left out because a group of
    // that name was loaded already, for the command that asked to say why.
    QStringList TakeAlreadyLoadedGroups();
    // A group a person has just loaded from a menu file joins the current workspace, which
    // keeps it: its pull-down menus in the order of their POPn numbers, before the Help
    // menu when the bar has one, and the tool bars its file shows (on by default).
    void ShowLoadedGroup(CTqUIGroupImpl* group);
    // Drops the loaded model before a reload: start-up group and workspace, every
    // workspace, the registry of groups (whose tool-bar widgets stay).
    void ClearInterface();
    // Workspaces that show neither menus nor tool bars are removed.
    void RemoveEmptyWorkspaces();
    // The language folder of default files followed by a separator.
    static CTqString GetLanguage(const int* languageId = nullptr);

    // The menu bar: the root menus of the visible workspace; false when nothing could be
    // shown (no bar, no workspace).
    bool CreateMenu(QMenuBar* bar);
    void UpdateMenu() override;
    // Rebuilds the application's menu outside its windows (the tray icon's menu here).
    void UpdateDockMenu() override;
    // Root menus of the current layout: the current workspace's in the document layout,
    // else the start-up workspace's; empty when there is none.
    std::vector<CTqUIMenuItemImpl*> GetVisibleMenuItems() const;
    // The same as a collection; null when there is no such workspace. Valid until the
    // next call.
    CTqUIMenuItemCollection* GetVisibleMenuCollection() override;
    bool HasVisibleMenuCollection() const;
    // The macOS application menus: disabled while printing (UpdateMenu enables them
    // again), shown while the application is active, their actions blocked or not.
    void clearMenuOnPrinting() override;
    bool isMacMenuVisible() const override;
    void setBlockAppleMenuActions(bool block) override;

    // Makes the main window's tool bar of one customisation tool bar, fills it and places
    // it by the item's stored row and column; null without a main window.
    CTqToolBarImpl* CreateToolbar(CTqUIGroup* group, CTqUIToolbarItem* item);
    // The widgets of every root tool bar of every group, then of the start-up group.
    bool CreateToolBars(QMainWindow* window = nullptr);
    // Fills a tool bar with the widgets of the children of an item: actions,
    // separators, controls (horizontal bars only) and fly-out buttons.
    bool CreateSubToolbar(QToolBar* bar, CTqUIToolbarItem* parent);
    // Removes the widget of an item; the item stays.
    void DestroyToolbar(CTqUIToolbarItem* item);
    // Removes the item's widget (when it is this item's) and deletes the item; the caller
    // has taken it out of its collection.
    void DestroyToolbarItem(CTqUIToolbarItem* item) override;
    // A root tool bar was shown or hidden through the model; the UI reactors are told.
    void Fire_OnToolbarVisibilityChnaged(CTqUIToolbarItem* item, bool visible);
    // A run-time tool bar of the base group with its widget; answers the widget's object
    // name (empty without a main window).
    CTqString CreateRuntimeToolbar(const CTqString& name) override;
    // A run-time tool bar item in the named group (the start-up group included), without
    // a widget; null when no group has that name.
    CTqUIToolbarItemImpl* CreateRuntimeToolbar(const CTqString& name,
                                               const CTqString& groupName) override;
    // Takes the run-time tool bar whose widget bears that object name out of the base
    // group and destroys it with its widget; nothing when no widget has the name.
    void DestroyRuntimeToolbar(const CTqString& objectName) override;
    // The main window's tool bar of that object name, else null.
    static CTqToolBarImpl* FindToolbar(const CTqString& objectName);
    // Root tool bars the current layout shows; empty in clean-screen mode.
    std::vector<CTqUIToolbarItem*> GetVisibleToolbarItems() const;
    // The same as a collection; null in clean-screen mode or without a workspace. Valid
    // until the next call.
    CTqUIToolbarItemCollection* GetVisibleToolbarCollection() override;
    // Hides the visible floating tool bars, or shows again the ones it hid.
    void setHideFloatingToolbars(bool hide) override;
    // LOCKUI to every tool-bar widget: bit 1 fixes docked bars, bit 4 floating ones.
    void OnLOCKUIChanged();
    // Icon resource files named by command definitions: registered once per name,
    // unregistered at a reload. Only a plain file name is taken, found in the profile's
    // custom icon folder or in groupFolder (the folder of the definition's group file),
    // and its files appear below the private root CustomIconRoot(): a customisation
    // file can neither register a file elsewhere nor shadow the program's resources.
    void AddDynamicResource(const QString& fileName, const QString& groupFolder = QString());
    void FreeDynamicResources();
    // The private folder of the resource tree that holds every icon resource file's
    // files ("/customicons").
    static QString CustomIconRoot();
    // Where a resource path named by a definition (":/x/icon.png") lies once its file is
    // registered below the private root (":/customicons/x/icon.png"); other names as given.
    static QString CustomIconPath(const QString& name);
    // Tool-matrix content in the profile settings, and back into the tool matrix.
    void SaveToolMatrixContent(CTqSettingsImpl* store);
    void LoadToolMatrixContent(CTqSettingsImpl* store);
    void RestoreToolMatrix();

    // Input activity since the last reset: a moved cursor counts for buttons and moves.
    bool CheckEvents(bool buttons, bool wheel, bool move, bool keys) override;
    void ResetEvents() override;

    // Mouse buttons, context menus and double clicks of the drawing view. Click types:
    // 0 plain, 1 Shift, 2 Ctrl, 3 Ctrl and Shift.
    // A plain click that the SHORTCUTMENU bits turn into a confirmation sends the command
    // line's input and a blank; otherwise the first group, in name order, with a button
    // of that number for the click type runs its definition (an obsolete button nothing).
    void ProcessMouseClick(int buttonNumber, int type);
    // The context menu that fits: command mode, edit mode (with the object menu of the
    // selection's common kind) or the default menu; or Enter for the prompt. True when a
    // menu was shown or input sent.
    bool DisplayContextMenu() override;
    // With DBLCLKEDIT on, outside a command and one object selected, the first group's
    // double-click action for the object's kind runs; otherwise a double click on another
    // layout viewport than the active one activates it. True when the caller is to stop
    // handling the click.
    bool ProcessDoubleClick(const CTqHitTestInfo* hit) override;
    // The first group, in name order, with a middle-button double-click action runs it;
    // false when no group has one.
    bool ProcessMiddleButtonDoubleClick() override;
    // A new context menu (the caller owns it) of that kind from every group's context menu
    // of the kind, name (kind 5) and command (kind 6), followed by what the user context
    // menus of the kind add between separators; null when nothing has entries.
    CTqUIMenuItemImpl*
    CreateContextMenu(int type, const CTqString& name, const CTqString& command,
                      const OdArray<OdDbObjectId>& ids = OdArray<OdDbObjectId>());

    // The two interface layouts: without a drawing (start-up workspace) and with one.
    void SwitchUILayout(bool noDocument);
    // Document events, reached through GetDocumentManagerReactor.
    void DocumentCreateStarted(CTqDocument* document) override;
    void DocumentCreated(CTqDocument* document) override;
    void DocumentCreateCanceled(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;
    // Activation changes nothing in the interface.
    void DocumentActivated(CTqDocument* document) override {}
    // The reactor the services object adds to the document manager.
    CTqDocumentManagerReactor* GetDocumentManagerReactor();
    // The usage-report collector of the interface layout; registered with the usage
    // service by LoadInterface.
    CTqCIPUIRecorder* GetUIRecorder() { return &m_uiRecorder; }

    // Applies the dock's saved state when one is known for its object name; true when
    // it was applied.
    bool ApplyProfileToDockWidget(CTqDockWidgetImpl* dock);
    // The live tool-bar and dock layout into the buffers and back; a dock asked to be
    // visible is shown and raised once when the layout comes back.
    void SaveLayout();
    void RestoreLayout();
    static void GiveCommandHistoryRoom(CTqMainWindowImpl* window);
    // The same plus the main window's geometry. RestoreState answers false without a
    // main window.
    void SaveState();
    bool RestoreState();
    // The buffers to and from the profile's settings; the tool-bar layout is kept per
    // customisation file (empty: the current profile's).
    void Save(CTqSettingsImpl* store);
    void Load(CTqSettingsImpl* store);
    void SaveToolBarLayout(CTqSettingsImpl* store, const CTqString& menuFile);
    void LoadToolBarLayout(CTqSettingsImpl* store, const CTqString& menuFile);
    bool IsGeometryEmpty() const { return m_geometry.isEmpty(); }
    // The keys of the window layout in the profile settings, indexed by the names below.
    enum ProfileName
    {
        kProfileWindow,
        kProfileLayout,
        kProfileDockWidgets,
        kProfileGeometry,
        kProfileToolbars
    };
    static const std::array<QString, 5> s_ProfileNames;
    // 1 while the document layout shows, 0 for the no-document layout.
    int& GetLayoutState() { return m_layoutState; }
    // The kept state of one dock, empty when none.
    QByteArray GetDockState(const CTqString& objectName) const;
    void SetDockState(const CTqString& objectName, const QByteArray& state);
    // Clean screen: full screen with every tool bar and every dock but the command window
    // hidden; leaving it brings back the layout kept when it was entered.
    void SetCleanScreenState(bool on) override;
    bool GetCleanScreenState() const { return m_bCleanScreen; }
    // Asks the main window for a deferred update of the interface (event 1285); with
    // reload the workspaces are read again. Several calls give one update.
    void Update(bool reload) override;
    // Tool bars follow the model and the icon size; nothing without a main window.
    void UpdateToolbarsInternals();
    // The icon size of all tool bars; (-1, -1) without a current profile.
    static QSize GetToolbarIconSize();
    // Shows or hides the tool bar of one item. Docked tool bars and those in the tool
    // matrix are the tool matrix's to show; the toggle action follows.
    void SetVisible(CTqUIToolbarItem* item, bool visible);
    void SetVisible(const std::vector<CTqUIToolbarItem*>& items, bool visible);
    // Hides the tool bar of every widget whose item is not among the items, then shows
    // the items: the tool bars of one interface layout.
    void SwitchToolbars(const std::vector<CTqUIToolbarItem*>& items);
    // The current workspace's docks and tool bars (document layout), or the start-up
    // workspace's tool bars with every dock hidden (no-document layout).
    void ApplyWorkspaceSettings();
    void ApplyNoDocSettings();

    // The current workspace's record of a palette.
    void OnDockWidgetVisibilityChanged(const CTqString& objectName, bool visible);
    // Event 1285: the state of the interface's commands follows the program state.
    void DoUpdate();

private:
    // LoadCUIFile's work on a parsed document; folder is where relative partial files
    // lie (empty inside an archive).
    bool LoadCUIDocument(const QDomDocument& document, const CTqString& path,
                         const QString& folder, bool asBaseGroup);

    CTqUIContextImpl m_defaultContext;
    std::map<QString, std::unique_ptr<CTqUIGroupImpl>> m_groups;
    CTqUIGroupImpl* m_baseGroup = nullptr;
    QStringList m_alreadyLoadedGroups;
    CTqUIGroup* m_startUpGroup = nullptr;
    // The start-up group when LoadInterface read it (SetStartUpGroup only points).
    std::unique_ptr<CTqUIGroupImpl> m_ownedStartUpGroup;
    std::map<QString, std::unique_ptr<CTqUIWorkspaceImpl>> m_workspaces;
    std::unique_ptr<CTqUIWorkspaceImpl> m_startUpWorkspace;
    std::vector<CTqUIContext*> m_userDefaultContextMenus;
    std::map<std::wstring, CTqUIContext*> m_userCommandContextMenus;
    std::map<std::wstring, CTqUIContext*> m_userObjectContextMenus;
    std::vector<CTqUIReactor*> m_reactors;
    CTqUIWorkspace* m_currentWorkspace = nullptr;
    CTqUIMenuItemImpl* m_cursorMenu = nullptr;
    QByteArray m_windowState;
    QByteArray m_geometry;
    QMap<QString, QByteArray> m_dockWidgetStates;
    bool m_bCleanScreen = false;
    int m_layoutState = -1;
    std::unique_ptr<CTqUIImplEventHandler> m_eventHandler;
    QPoint m_lastCursorPos;
    std::unique_ptr<CTqUIImplDocumentReactor> m_documentReactor;
    std::vector<QPointer<QWidget>> m_hiddenFloatingToolbars;
    QMap<QString, QString> m_dynamicResources;
    // The registered resource data of each icon resource file, kept while registered.
    QMap<QString, QByteArray> m_dynamicResourceData;
    // Resource data Qt would not let go of (a file of it was open at the time).
    QList<QByteArray> m_heldResourceData;
    // What GetVisibleMenuCollection and GetVisibleToolbarCollection hand out.
    CTqUIMenuItemListView m_visibleMenus;
    CTqUIToolbarItemListView m_visibleToolbars;
    CTqCIPUIRecorder m_uiRecorder;
    bool m_uiRecorderRegistered = false;
    bool m_bUpToDate = false;
    bool m_bReloadPending = false;
};

CTqUIImpl* GetTqUIImpl();
