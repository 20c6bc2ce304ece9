#pragma once
// The customisation items as add-on modules see them. The UI manager (CTqUI) makes and
// destroys every item through its factories and destroyers; a group, collection or
// workspace owns the items put into it. Tool bar items and workspaces appear here as
// pointers only: the program declares their interfaces beside its main window.

#include <Tq/CTqString.h>
#include <Tq/CTqUIItemDefinition.h>

class CTqUIToolbarItem;
class CTqUIWorkspace;

// One menu, menu entry or context menu.
class CTqUIMenuItem
{
public:
    virtual ~CTqUIMenuItem() = default;

    virtual const CTqString& GetUID() const = 0;
    virtual const CTqString& GetName() const = 0;
    virtual void SetName(const CTqString& name) = 0;
    // CTqUI::_MenuType.
    virtual int GetType() const = 0;
    // Made by a run-time factory: never written to a customisation file.
    virtual bool IsRuntime() const = 0;
};

// A shortcut key.
class CTqUIAccelerator
{
public:
    virtual ~CTqUIAccelerator() = default;
    virtual const CTqString& GetUID() const = 0;
};

// A mouse or tablet button.
class CTqUIButton
{
public:
    virtual ~CTqUIButton() = default;
    virtual const CTqString& GetUID() const = 0;
};

// The command run on a double click on objects of one kind.
class CTqUIDoubleClickAction
{
public:
    virtual ~CTqUIDoubleClickAction() = default;
    virtual const CTqString& GetUID() const = 0;
};

// A tablet menu.
class CTqUITabletMenu
{
public:
    virtual ~CTqUITabletMenu() = default;
};

// A temporary override key.
class CTqUITempOverrideKey
{
public:
    virtual ~CTqUITempOverrideKey() = default;
};

// An image menu or one of its entries.
class CTqUIImageItem
{
public:
    virtual ~CTqUIImageItem() = default;
};
