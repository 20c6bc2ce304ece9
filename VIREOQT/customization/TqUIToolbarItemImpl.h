#pragma once
// The customisation model's tool bar, or one entry of a tool bar (button, fly-out,
// control, separator), with its entries, placement and tool-matrix state. A group's tool
// bar collection or the parent tool bar's entry list owns it; workspaces only point at
// root tool bars. The UI manager builds the live tool bars and sets the action.

#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include <QPointer>

#include <vector>

class CTqUIGroupImpl;
class QAction;
class QDomElement;
class QObject;
class QWidget;

class CTqUIToolbarItemImpl : public CTqUIToolbarItem
{
public:
    CTqUIToolbarItemImpl();
    CTqUIToolbarItemImpl(int type, const CTqString& uid);
    // A tool bar made in memory with its identity given at once.
    CTqUIToolbarItemImpl(const CTqString& uid, const CTqString& name, const CTqString& objectName);
    // A deep copy with an empty UID; the copies of the entries belong to the new item.
    CTqUIToolbarItemImpl(const CTqUIToolbarItemImpl& other);
    // Appends copies of the other's entries, takes its definition, parent, type and
    // placement, a new braced UUID; name, fly-out id, aliases, object name, group and
    // flags stay.
    CTqUIToolbarItemImpl& operator=(const CTqUIToolbarItemImpl& other);
    ~CTqUIToolbarItemImpl() override;

    CTqString GetUID() const override { return m_uid; }
    void SetUID(const CTqString& uid) override { m_uid = uid; }
    CTqString GetName() const override { return m_name; }
    void SetName(const CTqString& name) override { m_name = name; }
    CTqString GetObjectName() const override { return m_objectName; }
    void SetObjectName(const CTqString& objectName) { m_objectName = objectName; }
    bool IsObsolete() const override { return m_obsolete; }
    void SetObsolete(bool obsolete) override { m_obsolete = obsolete; }
    bool IsRuntime() const override { return m_runtime; }
    void SetRuntime(bool runtime) { m_runtime = runtime; }
    // A tool bar is visible while the start-up or the current workspace shows it; an
    // entry as its tool bar is.
    bool IsVisible() const override;
    // Shows or hides a root tool bar in its workspace and tells the UI manager; entries
    // do nothing.
    void SetVisible(bool visible) override;
    CTqUIGroup* GetOwnerGroup() const override { return m_group; }
    // Passes the group on to the entries and keeps the definition in that group.
    void SetOwnerGroup(CTqUIGroup* group) override;

    int GetType() const override { return m_type; }
    void SetType(int type) { m_type = type; }
    bool IsSeparator() const override;
    bool IsAction() const override { return m_children.GetCount() == 0; }
    void SetToSeparator() override;
    CTqString GetFlyoutID() const override { return m_flyoutId; }
    // A non-empty id makes the item a fly-out.
    void SetFlyoutID(const CTqString& id) override;
    const std::vector<CTqString>& GetAliases() const { return m_aliases; }
    void AddAlias(const CTqString& alias) { m_aliases.push_back(alias); }
    CTqUIItemDefinitionImpl* GetDefinition() const override { return m_definition; }
    // Takes a use of the new definition, gives back the old one's and keeps the
    // definition inside the owner group.
    // A definition of another kind than the program's is refused (none is set).
    void SetDefinition(CTqUIItemDefinition* definition) override;
    CTqUIToolbarItemImpl* GetParent() const override { return m_parent; }
    void SetParent(CTqUIToolbarItemImpl* parent) { m_parent = parent; }
    CTqUIToolbarItemCollectionImpl* GetChildren() override { return &m_children; }
    const CTqUIToolbarItemCollectionImpl* GetChildren() const { return &m_children; }

    bool GetOnByDefault() const override { return m_onByDefault; }
    void SetOnByDefault(bool on) override { m_onByDefault = on; }
    int GetOrientation() const override { return m_orientation; }
    void SetOrientation(int orientation) override { m_orientation = orientation; }
    int GetDefXLocation() const override { return m_x; }
    void SetDefXLocation(int x) override { m_x = x; }
    int GetDefYLocation() const override { return m_y; }
    void SetDefYLocation(int y) override { m_y = y; }
    int GetRows() const override { return m_rows; }
    void SetRows(int rows) override { m_rows = rows; }
    int GetDockRow() const override { return m_row; }
    void SetDockRow(int row) override { m_row = row; }
    int GetDockColumn() const override { return m_column; }
    void SetDockColumn(int column) override { m_column = column; }
    bool GetMovable() const override { return m_movable; }
    // Stored, and passed to the live tool bar, only while a main window exists.
    void SetMovable(bool movable) override;
    int GetFloatingX() const { return m_floatingX; }
    void SetFloatingX(int x) { m_floatingX = x; }
    int GetFloatingY() const { return m_floatingY; }
    void SetFloatingY(int y) { m_floatingY = y; }

    // Where and whether a tool bar of a foreign menu file shows, as that file words it:
    // orientation "floating", "top", "bottom", "left" or "right", "show" or "hide",
    // the floating position and the rows (a leading "_" and letter case do not count).
    // What a value does not say keeps the item's own.
    void SetPlacement(const QString& orientation, const QString& visibility, const QString& x,
                      const QString& y, const QString& rows);

    bool IsInMatrixToolbar() const override { return m_inMatrix; }
    void SetInMatrixToolbar(bool in) override { m_inMatrix = in; }
    int GetMatrixToolbarIndex() const override { return m_matrixIndex; }
    void SetMatrixToolbarIndex(int index) override { m_matrixIndex = index; }
    bool IsExpanded() const override { return m_expanded; }
    void SetExpanded(bool expanded) override { m_expanded = expanded; }
    // Takes the tool bar out of a matrix tool bar that no longer accepts tool bars.
    bool ValidateMatrixToolbarVisibility();

    // The live object the item is shown by (not owned, forgotten when it goes). The
    // action gets the name as tool tip.
    void SetAction(QAction* action);
    void SetAction(QWidget* control);
    // A button's action with its icon and texts renewed from its definition; null for
    // other kinds or when none was set.
    QAction* GetAction(bool largeIcons);

    // The "toolbar" element of a group file; root elements carry the tool-bar fields.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group, bool root);
    bool SaveXML(QDomElement& parent, bool root);
    bool CreateDiff(QDomElement& changed, const CTqUIToolbarItemImpl* reference, bool root) const;
    void ApplyDiff(const QDomElement& changed, bool root);
    // Imported "Toolbar" and "ToolbarButton"/"ToolbarFlyout" elements.
    bool LoadToolbar(const QDomElement& element, CTqUIGroupImpl* group);
    bool LoadButton(const QDomElement& element, CTqUIGroupImpl* group);

private:
    void CheckDefinitionGroup();

    CTqString m_uid;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    bool m_runtime = false;
    CTqUIItemDefinitionImpl* m_definition = nullptr;
    CTqUIToolbarItemImpl* m_parent = nullptr;
    CTqUIToolbarItemCollectionImpl m_children;
    CTqString m_name;
    CTqString m_flyoutId;
    std::vector<CTqString> m_aliases;
    CTqString m_objectName;
    int m_type = kButton;
    // Held weakly: the widget that shows the item owns it, and may go first.
    QPointer<QObject> m_action;
    bool m_onByDefault = true;
    int m_orientation = kFloating;
    int m_x = 200;
    int m_y = 200;
    int m_rows = 1;
    int m_row = 0;
    int m_column = 0;
    bool m_movable = true;
    int m_floatingX = -1;
    int m_floatingY = -1;
    bool m_inMatrix = false;
    bool m_expanded = true;
    int m_matrixIndex = -1;
};
