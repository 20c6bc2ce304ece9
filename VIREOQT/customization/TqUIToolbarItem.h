#pragma once
// One customisation tool bar, or one entry of a tool bar, as the main window, the tool
// bars and the tool matrix read it: identity, kind, entries, placement in a dock area and
// tool-matrix state. CTqUIToolbarItemImpl is the model's implementation; groups own items.

#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIItemDefinitionImpl;
class CTqUIToolbarItemCollectionImpl;

class CTqUIToolbarItem
{
public:
    // Where a tool bar sits: the Qt tool-bar areas, or floating.
    enum Orientation
    {
        kLeft = 1,
        kRight = 2,
        kTop = 4,
        kBottom = 8,
        kFloating = 16
    };
    // What an item is: a tool bar, button or separator; a control made by its
    // definition; a fly-out opening the tool bar named by its fly-out id.
    enum ToolbarType
    {
        kButton = 0,
        kControl = 1,
        kFlyout = 2
    };

    virtual ~CTqUIToolbarItem() = default;

    virtual CTqString GetUID() const = 0;
    virtual CTqString GetName() const = 0;
    // The object name of the item's tool bar on the main window.
    virtual CTqString GetObjectName() const = 0;
    virtual bool IsObsolete() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual CTqUIGroup* GetOwnerGroup() const = 0;
    virtual void SetOwnerGroup(CTqUIGroup* group) = 0;

    virtual int GetType() const = 0;
    virtual bool IsSeparator() const = 0;
    virtual CTqString GetFlyoutID() const = 0;
    virtual CTqUIItemDefinitionImpl* GetDefinition() const = 0;
    // The entries of a tool bar, in order.
    virtual CTqUIToolbarItemCollectionImpl* GetChildren() = 0;

    virtual int GetOrientation() const = 0;
    virtual void SetOrientation(int orientation) = 0;
    virtual int GetDefXLocation() const = 0;
    virtual void SetDefXLocation(int x) = 0;
    virtual int GetDefYLocation() const = 0;
    virtual void SetDefYLocation(int y) = 0;
    virtual int GetDockRow() const = 0;
    virtual void SetDockRow(int row) = 0;
    virtual int GetDockColumn() const = 0;
    virtual void SetDockColumn(int column) = 0;

    virtual bool IsInMatrixToolbar() const = 0;
    virtual void SetInMatrixToolbar(bool in) = 0;
    virtual int GetMatrixToolbarIndex() const = 0;
    virtual void SetMatrixToolbarIndex(int index) = 0;
    virtual bool IsExpanded() const = 0;
    virtual void SetExpanded(bool expanded) = 0;
};
