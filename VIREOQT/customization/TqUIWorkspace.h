#pragma once
// A named arrangement of the interface as its readers see it: which root tool bars show,
// whether the status bar shows and the state of every dock widget. CTqUIWorkspaceImpl
// implements it; the UI manager owns the workspaces.

#include <Tq/CTqString.h>

#include <vector>

class CTqUIDockableWindowCollectionImpl;
class CTqUIRibbonPanelsCollection;
class CTqUIRibbonQuickAccessBar;
class CTqUIRibbonSystemMenu;
class CTqUIRibbonTabsCollection;
class CTqUIToolbarItem;

class CTqUIWorkspace
{
public:
    virtual ~CTqUIWorkspace() = default;

    virtual CTqString GetName() const = 0;
    virtual void SetName(const CTqString& name) = 0;
    virtual CTqString GetDescription() const = 0;
    virtual void SetDescription(const CTqString& description) = 0;
    // The root tool bars shown, in order; the groups own them.
    virtual const std::vector<CTqUIToolbarItem*>& GetToolbars() const = 0;
    // Brought up to date with the main window's dock widgets first.
    virtual CTqUIDockableWindowCollectionImpl* GetDockableWindows() = 0;
    virtual bool GetStatusBarVisible() const = 0;
    virtual void SetStatusBarVisible(bool visible) = 0;
    // This interface has no ribbon: the ribbon parts are always none and removing from
    // them does nothing.
    virtual CTqUIRibbonTabsCollection* GetRibbonTabs() = 0;
    virtual CTqUIRibbonPanelsCollection* GetRibbonPanels() = 0;
    virtual CTqUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() = 0;
    virtual CTqUIRibbonSystemMenu* GetRibbonSystemMenu() = 0;
    virtual void RemoveRibbonQuickAccessBar(CTqString groupId, CTqString uid) = 0;
    virtual void RemoveRibbonSystemMenu(CTqString groupId, CTqString uid) = 0;
};
