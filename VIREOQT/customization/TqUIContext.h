#pragma once
// A command context that an add-on module registers with the UI manager as a user
// context menu (for the default menu, one command or one object class): asked for one
// menu item to add whenever such a context menu is put together, and told afterwards.
// The module owns it and removes it before it goes.

#include <OdRoot/OdArray.h>
#include <OdDb/OdDbObjectId.h>

class CTqString;
class CTqUIMenuItemImpl;

class CTqUIContext
{
public:
    // A new menu item (the caller takes it) for the context menu of that object name and
    // selection, or null to add nothing.
    virtual CTqUIMenuItemImpl* GetMenuContext(const CTqString& name,
                                              const OdArray<OdDbObjectId>& ids) = 0;
    // The context menu it was asked for has been put together.
    virtual void OnUpdateMenu() = 0;

protected:
    ~CTqUIContext() = default;
};
