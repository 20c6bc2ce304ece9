#pragma once
// The collections of a customisation group as add-on modules see them: how many items a
// collection holds and, for definitions, menus and tool bars, the items themselves. The
// group owns its collections; GetItemAt answers null past the end.

#include <Tq/CTqUIItems.h>

class CTqUIItemDefinitionCollection
{
public:
    virtual unsigned GetCount() const = 0;
    // The definition of exactly that id, else null.
    virtual CTqUIItemDefinition* FindItem(const CTqString& id) const = 0;

protected:
    virtual ~CTqUIItemDefinitionCollection() = default;
};

class CTqUIMenuItemCollection
{
public:
    virtual unsigned GetCount() const = 0;
    virtual CTqUIMenuItem* GetItemAt(unsigned index) const = 0;

protected:
    virtual ~CTqUIMenuItemCollection() = default;
};

class CTqUIToolbarItemCollection
{
public:
    virtual unsigned GetCount() const = 0;
    virtual CTqUIToolbarItem* GetItemAt(unsigned index) const = 0;
    // Whether that very item is in the list.
    virtual bool Has(const CTqUIToolbarItem* item) const = 0;
    // Appends the item; the list takes it.
    virtual bool Add(CTqUIToolbarItem* item) = 0;
    // At the front when after is null; false when after is not in the list.
    virtual bool InsertAfter(const CTqUIToolbarItem* after, CTqUIToolbarItem* item) = 0;
    // Hands the item back undestroyed; false when it is not in the list.
    virtual bool Remove(CTqUIToolbarItem* item) = 0;

protected:
    virtual ~CTqUIToolbarItemCollection() = default;
};

class CTqUIDoubleClickActionsCollection
{
public:
    virtual unsigned GetCount() const = 0;

protected:
    virtual ~CTqUIDoubleClickActionsCollection() = default;
};

// Mouse and tablet buttons of one modifier combination.
class CTqUIButtonsCollection
{
public:
    virtual unsigned GetCount() const = 0;

protected:
    virtual ~CTqUIButtonsCollection() = default;
};

class CTqUIAcceleratorsCollection
{
public:
    virtual unsigned GetCount() const = 0;

protected:
    virtual ~CTqUIAcceleratorsCollection() = default;
};

class CTqUITabletMenusCollection
{
public:
    virtual unsigned GetCount() const = 0;

protected:
    virtual ~CTqUITabletMenusCollection() = default;
};

class CTqUITempOverrideKeysCollection
{
public:
    virtual unsigned GetCount() const = 0;

protected:
    virtual ~CTqUITempOverrideKeysCollection() = default;
};

class CTqUIImageItemCollection
{
public:
    virtual unsigned GetCount() const = 0;

protected:
    virtual ~CTqUIImageItemCollection() = default;
};

// This program has no ribbon: the group's ribbon collections are always null.
class CTqUIRibbonTabCollection;
class CTqUIRibbonPanelCollection;
