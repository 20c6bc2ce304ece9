#pragma once
// The UI manager as the rest of the program and the outside command modules reach
// it: through the services object's GetTqUI. CTqUIImpl implements it; the services
// object hands out the one UI manager of the process and never frees it through
// this interface.

#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIItemDefinition;
class CTqUIReactor;
class CTqUIRibbonPanelItem;
class CTqUIRibbonQuickAccessBar;
class CTqUIRibbonQuickAccessBarItem;
class CTqUIRibbonRowElementItem;
class CTqUIRibbonRowItem;
class CTqUIRibbonSystemMenuItem;
class CTqUIRibbonTabItem;
class CTqUIWorkspace;

class CTqUI
{
public:
    virtual ~CTqUI() = default;

    virtual void LoadInterface() = 0;
    virtual bool SaveInterface() = 0;
    virtual CTqUIItemDefinition* FindItem(const CTqString& groupName,
                                          const CTqString& id) const = 0;
    virtual bool RemoveItemDefinition(CTqUIItemDefinition* definition) = 0;
    virtual bool AddGroup(CTqUIGroup* group) = 0;
    virtual bool RemoveGroup(const CTqString& name) = 0;
    virtual CTqUIGroup* GetStartUpGroup() const = 0;
    virtual CTqUIGroup* GetGroup(const CTqString& name) const = 0;
    virtual bool RemoveWorkspace(CTqUIWorkspace* workspace) = 0;
    virtual CTqUIWorkspace* GetWorkspace(const CTqString& name) const = 0;
    virtual CTqUIWorkspace* GetCurrentWorkspace() const = 0;
    virtual void SetCurrentWorkspace(CTqUIWorkspace* workspace) = 0;
    virtual CTqUIGroup* CreateGroup(const CTqString& name, const CTqString& fileName) const = 0;
    virtual CTqUIGroup* CreateRuntimeGroup(const CTqString& name) const = 0;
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
    virtual int Menucmd(CTqString command, CTqString& result) = 0;
    virtual bool CheckEvents(bool buttons, bool wheel, bool move, bool keys) = 0;
    virtual void ResetEvents() = 0;
    virtual void Update(bool reload) = 0;
    virtual void UpdateMenu() = 0;
    virtual void UpdateRibbon() = 0;
    virtual void clearMenuOnPrinting() = 0;
    virtual bool isMacMenuVisible() const = 0;
    virtual void setBlockAppleMenuActions(bool block) = 0;
    virtual void SetCleanScreenState(bool on) = 0;
    virtual void AddUIReactor(CTqUIReactor* reactor) = 0;
    virtual void RemoveUIReactor(CTqUIReactor* reactor) = 0;
    virtual bool DisplayContextMenu() = 0;
    virtual CTqUIGroup* GetBaseGroup() const = 0;
};
