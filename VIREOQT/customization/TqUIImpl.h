#pragma once
// The UI manager: the keyword buttons of the current prompt, the loaded customisation
// groups and their tool bars on the main window, and the saved states of the program
// docks. One process-wide instance (GetTqUIImpl). Menu-file import and workspaces
// join with [M12].

#include <Tq/CTqString.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class CTqDockWidgetImpl;
class CTqSettingsImpl;
class CTqToolBarImpl;
class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIGroupIterator;
class CTqUIToolbarItem;
class QAction;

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
    // Asks the main window for a deferred update of the interface (event 1285).
    void Update(bool reload);
    // Tool bars follow the model and the icon size; nothing without a main window.
    void UpdateToolbarsInternals();

    // The workspace's record of a palette; there is no workspace model yet ([M12]).
    void OnDockWidgetVisibilityChanged(const CTqString& objectName, bool visible);
    // Event 1285: the state of the interface's commands follows the program state.
    void DoUpdate();

private:
    std::vector<std::unique_ptr<CTqUIGroupImpl>> m_groups;
    CTqUIGroup* m_startUpGroup = nullptr;
    QByteArray m_windowState;
    QByteArray m_geometry;
    QMap<QString, QByteArray> m_dockWidgetStates;
    bool m_bCleanScreen = false;
    int m_layoutState = 1;
};

CTqUIImpl* GetTqUIImpl();
