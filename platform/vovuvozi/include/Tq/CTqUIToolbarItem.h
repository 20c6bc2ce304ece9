#pragma once
// One customisation tool bar, or one entry of a tool bar, as the main window, the tool
// bars, the tool matrix and add-ons see it: identity, kind, definition, entries,
// placement in a dock area and tool-matrix state. The program's CTqUIToolbarItemImpl
// implements it; a group or the parent tool bar owns the item.

#include <Tq/CTqString.h>

class CTqUIGroup;
class CTqUIItemDefinition;
class CTqUIToolbarItemCollection;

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
    virtual void SetUID(const CTqString& uid) = 0;
    virtual CTqString GetName() const = 0;
    virtual void SetName(const CTqString& name) = 0;
    // The command a button runs; the item takes a use of it and keeps it in its group.
    virtual void SetDefinition(CTqUIItemDefinition* definition) = 0;
    virtual CTqUIItemDefinition* GetDefinition() const = 0;
    // The tool bar an entry belongs to; null for a tool bar.
    virtual CTqUIToolbarItem* GetParent() const = 0;
    // The entries, in order; the item owns them.
    virtual CTqUIToolbarItemCollection* GetChildren() = 0;
    virtual int GetType() const = 0;
    // Without entries: a button, control or separator rather than a tool bar.
    virtual bool IsAction() const = 0;
    virtual bool IsSeparator() const = 0;
    virtual void SetToSeparator() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool GetOnByDefault() const = 0;
    virtual void SetOnByDefault(bool on) = 0;
    virtual int GetOrientation() const = 0;
    virtual void SetOrientation(int orientation) = 0;
    virtual bool GetMovable() const = 0;
    virtual void SetMovable(bool movable) = 0;
    virtual int GetDefXLocation() const = 0;
    virtual void SetDefXLocation(int x) = 0;
    virtual int GetDefYLocation() const = 0;
    virtual void SetDefYLocation(int y) = 0;
    virtual bool IsInMatrixToolbar() const = 0;
    virtual void SetInMatrixToolbar(bool in) = 0;
    virtual int GetMatrixToolbarIndex() const = 0;
    virtual void SetMatrixToolbarIndex(int index) = 0;
    virtual bool IsExpanded() const = 0;
    virtual void SetExpanded(bool expanded) = 0;
    virtual int GetRows() const = 0;
    virtual void SetRows(int rows) = 0;
    virtual bool IsObsolete() const = 0;
    virtual void SetObsolete(bool obsolete) = 0;
    virtual CTqString GetFlyoutID() const = 0;
    // A non-empty id makes the item a fly-out.
    virtual void SetFlyoutID(const CTqString& id) = 0;
    virtual int GetDockRow() const = 0;
    virtual void SetDockRow(int row) = 0;
    virtual int GetDockColumn() const = 0;
    virtual void SetDockColumn(int column) = 0;
    // Made by a run-time factory: never written to a customisation file.
    virtual bool IsRuntime() const = 0;
    virtual void SetOwnerGroup(CTqUIGroup* group) = 0;

    virtual CTqUIGroup* GetOwnerGroup() const = 0;
    // The object name of the item's live tool bar on the main window.
    virtual CTqString GetObjectName() const = 0;
};
