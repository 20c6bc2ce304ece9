#pragma once
// An observer of the UI manager, implemented by add-on modules: told when customisation
// items are made and about to be destroyed through the UI manager's factories, when a
// root tool bar is shown or hidden, a tool-bar widget made, a menu about to show and the
// interface reloaded. Registered with CTqUI::AddUIReactor; the module owns it and
// removes it before it goes. Slot order is fixed.

class CTqUIItemDefinition;
class CTqUIMenuItem;
class CTqUIToolbarItem;
class QToolBar;

class CTqUIReactor
{
public:
    virtual void OnToolbarItemCreated(CTqUIToolbarItem*) {}
    virtual void OnItemDefinitionCreated(CTqUIItemDefinition*) {}
    virtual void OnMenuItemCreated(CTqUIMenuItem*) {}
    virtual void OnToolbarItemAboutToDestroy(CTqUIToolbarItem*) {}
    virtual void OnItemDefinitionAboutToDestroy(CTqUIItemDefinition*) {}
    virtual void OnMenuItemAboutToDestroy(CTqUIMenuItem*) {}
    virtual void OnToolbarVisibilityChnaged(CTqUIToolbarItem*, bool) {}
    virtual void OnToolbarWidgetCreated(const CTqUIToolbarItem*, QToolBar*) {}
    virtual void OnSubMenuAboutToShow(CTqUIMenuItem*) {}
    virtual void OnInterfaceAboutToReload() {}
    virtual void OnInterfaceReloaded() {}

protected:
    // Never deleted through this interface: the module that registers it owns it.
    ~CTqUIReactor() = default;
};
