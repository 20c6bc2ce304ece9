#pragma once
// A customisation group (one customisation file) as add-on modules see it: its name,
// file, kind and one collection of each kind of item. The UI manager owns the groups it
// holds; the group owns its collections. Slot order is fixed.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

class CTqUIGroup
{
public:
    virtual ~CTqUIGroup() = default;

    virtual CTqString GetName() const = 0;
    virtual const CTqString& GetFileName() const = 0;
    // The main customisation group.
    virtual bool IsBaseGroup() const = 0;
    virtual CTqUIItemDefinitionCollection* GetUIItemDefinitions() const = 0;
    virtual CTqUIToolbarItemCollection* GetToolbars() const = 0;
    virtual CTqUIMenuItemCollection* GetMenus() const = 0;
    virtual CTqUIMenuItemCollection* GetContextMenus() const = 0;
    virtual CTqUIRibbonTabCollection* GetRibbonTabs() const = 0;
    virtual CTqUIRibbonPanelCollection* GetRibbonPanels() const = 0;
    virtual CTqUIDoubleClickActionsCollection* GetDoubleClickActions() const = 0;
    // The same collection as GetMouseClicks.
    virtual CTqUIButtonsCollection* GetMouseButtons() const = 0;
    virtual CTqUIButtonsCollection* GetMouseClicks() const = 0;
    virtual CTqUIButtonsCollection* GetMouseShiftClicks() const = 0;
    virtual CTqUIButtonsCollection* GetMouseCtrlClicks() const = 0;
    virtual CTqUIButtonsCollection* GetMouseCtrlShiftClicks() const = 0;
    virtual CTqUIAcceleratorsCollection* GetAccelerators() const = 0;
    virtual CTqUITabletMenusCollection* GetTabletMenus() const = 0;
    virtual CTqUIButtonsCollection* GetTabletClicks() const = 0;
    virtual CTqUIButtonsCollection* GetTabletShiftClicks() const = 0;
    virtual CTqUIButtonsCollection* GetTabletCtrlClicks() const = 0;
    virtual CTqUIButtonsCollection* GetTabletCtrlShiftClicks() const = 0;
    virtual CTqUITempOverrideKeysCollection* GetTempOverrideKeys() const = 0;
    // The command of a middle-button double click, or null.
    virtual CTqUIItemDefinition* GetMiddleButtonDoubleClickAction() const = 0;
    // The group holds one use of the definition; null clears the action.
    virtual void SetMiddleButtonDoubleClickAction(CTqUIItemDefinition* definition) = 0;
    virtual CTqUIImageItemCollection* GetImageItems() const = 0;
    // Made at run time: never written to a file.
    virtual bool IsRuntimeGroup() const = 0;
};
