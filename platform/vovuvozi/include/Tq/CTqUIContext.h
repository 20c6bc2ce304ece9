#pragma once
// The command context in which a command definition runs: the UI manager's default
// context sends the command to the active drawing. An add-on module may also register
// one as a user context menu (for the default menu, one command or one object class):
// asked for one menu item to add whenever such a context menu is put together, and told
// afterwards. Its maker owns it and removes it from the UI manager before it goes.

#include <OdDb/OdDbObjectId.h>
#include <OdRoot/OdArray.h>

class CTqString;
class CTqUIItemDefinition;
class CTqUIMenuItem;

class CTqUIContext
{
public:
    // Runs the definition's command; false when nothing was sent.
    virtual bool OnCommand(CTqUIItemDefinition* definition) = 0;
    // A new menu item (the caller takes it; made through the UI manager's menu item
    // factories) for the context menu of that object name and selection, or null to add
    // nothing.
    virtual CTqUIMenuItem* GetMenuContext(const CTqString& name,
                                          const OdArray<OdDbObjectId>& ids) = 0;
    // The context menu it was asked for has been put together.
    virtual void OnUpdateMenu() = 0;

protected:
    ~CTqUIContext() = default;
};
