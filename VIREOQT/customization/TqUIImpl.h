#pragma once
// The UI manager: the keyword buttons of the current prompt, the loaded customisation
// groups and their tool bars on the main window, and the saved states of the program
// docks, the workspaces and the live shortcut keys. One process-wide instance
// (GetTqUIImpl). Menu-file import joins with [M12].

#include <Tq/CTqString.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CTqDockWidgetImpl;
class CTqSettingsImpl;
class CTqToolBarImpl;
class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIGroupIterator;
class CTqUIAcceleratorImpl;
class CTqUIItemDefinitionImpl;
class CTqUITempOverrideKeyImpl;
class CTqUIToolbarItem;
class CTqUIWorkspace;
class CTqUIWorkspaceImpl;
class CTqUIWorkspaceIterator;
class QAction;
class QWidget;

class CTqUIImpl
{
public:
    CTqUIImpl();
    ~CTqUIImpl();

    // Appends one keyword action per keyword of the active document's current prompt,
    // in prompt order; false (nothing appended) without an active document or
    // keywords. The caller owns the actions.
    bool AddKeywords(QList<QAction*>& list, bool forToolBar);

    // The loaded groups, in load order; the iterator is the caller's to delete.
    CTqUIGroupIterator* CreateGroupIterator() const;
    CTqUIGroupImpl* AddGroup(std::unique_ptr<CTqUIGroupImpl> group);
    void RemoveAllGroups();
    // The group loaded first at start; its tool bars are not placed by row and column.
    CTqUIGroup* GetStartUpGroup() const { return m_startUpGroup; }
    void SetStartUpGroup(CTqUIGroup* group) { m_startUpGroup = group; }

    // The loaded group with exactly that id or name, else null.
    CTqUIGroupImpl* GetGroupImplById(const CTqString& id) const;
    CTqUIGroupImpl* GetGroupImpl(const CTqString& name) const;

    // Workspaces, kept by name. A new workspace is the caller's until AddWorkspace takes
    // it (false, and still the caller's, when the name is taken); RemoveWorkspace deletes
    // its file and gives the object back to the caller.
    CTqUIWorkspaceImpl* CreateWorkspace(const CTqString& name, const CTqString& fileName) const;
    bool AddWorkspace(CTqUIWorkspaceImpl* workspace);
    bool RemoveWorkspace(CTqUIWorkspace* workspace);
    CTqUIWorkspace* GetWorkspace(const CTqString& name) const;
    CTqUIWorkspaceImpl* GetWorkspaceImpl(const CTqString& name) const;
    // In name order, then the start-up workspace when asked for; the caller deletes it.
    CTqUIWorkspaceIterator* CreateWorkspaceIterator(bool withStartUpWorkspace = false) const;
    CTqUIWorkspace* GetCurrentWorkspace() const { return m_currentWorkspace; }
    // Makes it current, leaves full screen (and clean screen with it) and names it as the
    // current profile's workspace. Nothing is rebuilt here.
    void SetCurrentWorkspace(CTqUIWorkspace* workspace);
    // The workspace of the no-document interface; owned here, never in the map.
    CTqUIWorkspaceImpl* GetStartUpWorkspace() const { return m_startUpWorkspace.get(); }
    void SetStartUpWorkspace(std::unique_ptr<CTqUIWorkspaceImpl> workspace);
    // Deletes every workspace and the start-up workspace; no current workspace after.
    void ClearWorkspaces();
    // Reads every "*.xml" of the profile's workspace folders (sorted by name, ignoring
    // case) and makes the profile's workspace current: else the lowest name, else a new
    // "Classic Default".
    void LoadWorkspaces();
    // Each workspace writes its file.
    void SaveWorkspaces();
    // Writes the customisation and interface state: the workspaces (groups are not read
    // from files yet, so none is written). Always true.
    bool SaveXMLFile();
    bool SaveInterface() { return SaveXMLFile(); }
    // The three comments at the head of every customisation file.
    static QStringList GetXMLWarning();

    // Factories of shortcut keys and temporary override keys; the destroyers accept null.
    CTqUIAcceleratorImpl* CreateAccelerator(CTqUIItemDefinitionImpl* definition,
                                            const CTqString& uid) const;
    void DestroyAccelerator(CTqUIAcceleratorImpl* item) const;
    CTqUITempOverrideKeyImpl* CreateTempOverrideKey(const CTqString& uid) const;
    void DestroyTempOverrideKey(CTqUITempOverrideKeyImpl* item) const;
    // Gives a window of its own the live shortcut keys of every loaded group. Nothing is
    // removed first: a second call doubles them.
    void CreateShortcutsForWidget(QWidget* widget) const;

    // Makes the main window's tool bar of one customisation tool bar and places it by
    // the item's stored row and column; null without a main window.
    CTqToolBarImpl* CreateToolbar(CTqUIGroup* group, CTqUIToolbarItem* item);

    // Applies the dock's saved state when one is known for its object name; true when
    // it was applied.
    bool ApplyProfileToDockWidget(CTqDockWidgetImpl* dock);
    // The live tool-bar and dock layout into the buffers and back; a dock asked to be
    // visible is shown and raised once when the layout comes back.
    void SaveLayout();
    void RestoreLayout();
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
    // 1 while the document layout shows, 0 for the no-document layout.
    int& GetLayoutState() { return m_layoutState; }
    // The kept state of one dock, empty when none.
    QByteArray GetDockState(const CTqString& objectName) const;
    void SetDockState(const CTqString& objectName, const QByteArray& state);
    // While on, the ordinary window layout is kept out of reach of the layout moves.
    void SetCleanScreenState(bool on);
    bool GetCleanScreenState() const { return m_bCleanScreen; }
    // Asks the main window for a deferred update of the interface (event 1285); with
    // reload the workspaces are read again. Several calls give one update.
    void Update(bool reload);
    // Tool bars follow the model and the icon size; nothing without a main window.
    void UpdateToolbarsInternals();
    // The icon size of all tool bars; (-1, -1) without a current profile.
    QSize GetToolbarIconSize() const;
    // Shows or hides the tool bar of one item. Docked tool bars and those in the tool
    // matrix are the tool matrix's to show.
    void SetVisible(CTqUIToolbarItem* item, bool visible);
    // The current workspace's docks and tool bars (document layout), or the start-up
    // workspace's tool bars with every dock hidden (no-document layout).
    void ApplyWorkspaceSettings();
    void ApplyNoDocSettings();

    // The current workspace's record of a palette.
    void OnDockWidgetVisibilityChanged(const CTqString& objectName, bool visible);
    // Event 1285: the state of the interface's commands follows the program state.
    void DoUpdate();

private:
    std::vector<std::unique_ptr<CTqUIGroupImpl>> m_groups;
    CTqUIGroup* m_startUpGroup = nullptr;
    std::map<QString, std::unique_ptr<CTqUIWorkspaceImpl>> m_workspaces;
    std::unique_ptr<CTqUIWorkspaceImpl> m_startUpWorkspace;
    CTqUIWorkspace* m_currentWorkspace = nullptr;
    QByteArray m_windowState;
    QByteArray m_geometry;
    QMap<QString, QByteArray> m_dockWidgetStates;
    bool m_bCleanScreen = false;
    int m_layoutState = 1;
    bool m_bUpToDate = false;
    bool m_bReloadPending = false;
};

CTqUIImpl* GetTqUIImpl();
