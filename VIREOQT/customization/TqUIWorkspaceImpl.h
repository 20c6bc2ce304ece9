#pragma once
// One workspace and its file (root "workspace"): the root tool bars it shows, named in
// the file by group id and UID and resolved against the loaded groups, the status bar
// flag and the dockable-window entries. The UI manager owns the workspaces, loads them
// at start and saves them at shutdown; profile porting reads and writes their files.

#include "customization/TqUIWorkspace.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class CTqUIMenuItemImpl;
class QDomDocument;
class QDomElement;

class CTqUIWorkspaceImpl : public CTqUIWorkspace
{
public:
    // (group id, UID) of a root menu or tool bar, as files hold them.
    using Reference = std::pair<CTqString, CTqString>;

    CTqUIWorkspaceImpl();
    CTqUIWorkspaceImpl(const CTqString& name, const CTqString& fileName);
    ~CTqUIWorkspaceImpl() override;
    CTqUIWorkspaceImpl(const CTqUIWorkspaceImpl&) = delete;
    CTqUIWorkspaceImpl& operator=(const CTqUIWorkspaceImpl&) = delete;

    CTqString GetName() const override { return m_name; }
    void SetName(const CTqString& name) override { m_name = name; }
    CTqString GetDescription() const override { return m_description; }
    void SetDescription(const CTqString& description) override { m_description = description; }
    const std::vector<CTqUIToolbarItem*>& GetToolbars() const override { return m_toolbars; }
    CTqUIDockableWindowCollectionImpl* GetDockableWindows() override;
    bool GetStatusBarVisible() const override { return m_statusBarVisible; }
    void SetStatusBarVisible(bool visible) override { m_statusBarVisible = visible; }
    CTqUIRibbonTabsCollection* GetRibbonTabs() override { return nullptr; }
    CTqUIRibbonPanelsCollection* GetRibbonPanels() override { return nullptr; }
    CTqUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() override { return nullptr; }
    CTqUIRibbonSystemMenu* GetRibbonSystemMenu() override { return nullptr; }
    void RemoveRibbonQuickAccessBar(CTqString, CTqString) override {}
    void RemoveRibbonSystemMenu(CTqString, CTqString) override {}

    // The tool bars shown; the groups keep owning them. An item already shown is not
    // added twice.
    void AddToolbar(CTqUIToolbarItem* item);
    bool RemoveToolbar(CTqUIToolbarItem* item);
    void ClearToolbars() { m_toolbars.clear(); }
    // The root menus shown, in order; the groups own them. Adding or removing one keeps
    // the file's menu references in step.
    const std::vector<CTqUIMenuItemImpl*>& GetMenus() const { return m_menus; }
    void AddMenu(CTqUIMenuItemImpl* menu);
    bool RemoveMenu(CTqUIMenuItemImpl* menu);
    // The collection as it stands, without synchronising with the live docks.
    CTqUIDockableWindowCollectionImpl* GetDockableWindowsImpl() { return m_windows.get(); }

    const std::vector<Reference>& GetMenuReferences() const { return m_menuRefs; }
    const std::vector<Reference>& GetToolbarReferences() const { return m_toolbarRefs; }
    void SetMenuReferences(std::vector<Reference> references)
    {
        m_menuRefs = std::move(references);
    }
    void SetToolbarReferences(std::vector<Reference> references)
    {
        m_toolbarRefs = std::move(references);
    }

    const CTqString& GetFileName() const { return m_fileName; }
    void SetFileName(const CTqString& fileName) { m_fileName = fileName; }

    // Start-up: reads the file and resolves the menu and tool-bar references against the
    // UI manager's groups. False, with nothing changed, for a missing or malformed file.
    bool Load();
    // Why the last Load could not read a file that is there (the reader's message with
    // its line and column); empty when it read it or found no file.
    const QString& GetReadError() const { return m_readError; }
    // Shutdown: rebuilds the references from what is shown and rewrites the file with
    // the warning comments. References to a group that is not loaded now (a partial file
    // that failed to load) are kept in place, so one bad start does not lose them. False
    // when the file could not be written; the old file then stays.
    bool Save();
    // A "Workspace" element of a CUI file: its root menus ("WSPop") and tool bars
    // ("WSToolbar"), named by group name and UID, are added to what is shown.
    bool LoadCUI(const QDomElement& element);
    // There is no export to CUI: writes nothing, false.
    bool SaveCUI(QDomElement& element) const;
    // Porting: the file's references alone. Takes the path as file name first.
    bool LoadXML(const CTqString& path);
    bool LoadXML(const QDomElement& root);
    // Writes the workspace without comments; false when the file could not be written.
    bool SaveXML(const CTqString& path) const;
    bool SaveXML(QDomElement& root) const;
    // Workspace patches (root "ovverides") carry a user's changes to the same workspace
    // of a new version: name, description, status bar, docks and the reference lists.
    // Written even when nothing differs; a malformed patch is reported and what was read
    // is applied.
    void CreatePatchFile(const CTqUIWorkspaceImpl* reference, const CTqString& path) const;
    void ApplyPatchFile(const CTqString& path);
    // One reference list's "added", "moved" and "removed" entries; true when any.
    static bool CreateCollectionDiff(QDomElement& section, const std::vector<Reference>& mine,
                                     const std::vector<Reference>& reference);
    static void ApplyCollectionDiff(const QDomElement& section, std::vector<Reference>& list);

    // The shipped default file of the same name, else the workspace as it stands.
    void CreateBackUp(const CTqString& target) const;
    void DeleteWorkspaceFile() const;
    // The backups made beside a workspace file when it is first read: ".bak" and
    // ".original" in place of its extension.
    static QStringList BackUpNames(const QString& path);

private:
    bool WriteDocument(const QDomDocument& document, const QString& path) const;
    std::vector<Reference> KeepUnloadedReferences(std::vector<Reference> resolved,
                                                  const std::vector<Reference>& before) const;
    void MakeBackUps() const;

    CTqString m_name;
    CTqString m_fileName;
    std::vector<Reference> m_menuRefs;
    std::vector<Reference> m_toolbarRefs;
    std::vector<CTqUIToolbarItem*> m_toolbars;
    std::vector<CTqUIMenuItemImpl*> m_menus;
    CTqString m_description;
    std::unique_ptr<CTqUIDockableWindowCollectionImpl> m_windows;
    bool m_statusBarVisible = true;
    QString m_readError;
};
