#pragma once
// The customisation model's tool bar (or tool-bar entry): plain fields read and written
// by the UI manager, the main window's tool-bar placement and the tool matrix. Owned
// by its group (tool bars) or by its parent tool bar (entries).

#include "customization/TqUIToolbarItem.h"

class CTqUIToolbarItemImpl : public CTqUIToolbarItem
{
public:
    CTqUIToolbarItemImpl(const CTqString& uid, const CTqString& name, const CTqString& objectName);

    CTqString GetUID() const override { return m_uid; }
    CTqString GetName() const override { return m_name; }
    CTqString GetObjectName() const override { return m_objectName; }
    void SetObjectName(const CTqString& objectName) { m_objectName = objectName; }
    bool IsObsolete() const override { return m_obsolete; }
    void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
    bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    CTqUIGroup* GetOwnerGroup() const override { return m_group; }
    void SetOwnerGroup(CTqUIGroup* group) override { m_group = group; }

    int GetOrientation() const override { return m_orientation; }
    void SetOrientation(int orientation) override { m_orientation = orientation; }
    int GetDefXLocation() const override { return m_x; }
    void SetDefXLocation(int x) override { m_x = x; }
    int GetDefYLocation() const override { return m_y; }
    void SetDefYLocation(int y) override { m_y = y; }
    int GetDockRow() const override { return m_row; }
    void SetDockRow(int row) override { m_row = row; }
    int GetDockColumn() const override { return m_column; }
    void SetDockColumn(int column) override { m_column = column; }

    bool IsInMatrixToolbar() const override { return m_inMatrix; }
    void SetInMatrixToolbar(bool in) override { m_inMatrix = in; }
    int GetMatrixToolbarIndex() const override { return m_matrixIndex; }
    void SetMatrixToolbarIndex(int index) override { m_matrixIndex = index; }
    bool IsExpanded() const override { return m_expanded; }
    void SetExpanded(bool expanded) override { m_expanded = expanded; }

private:
    CTqString m_uid;
    CTqString m_name;
    CTqString m_objectName;
    CTqUIGroup* m_group = nullptr;
    bool m_obsolete = false;
    bool m_visible = true;
    int m_orientation = kTop;
    int m_x = 0;
    int m_y = 0;
    int m_row = 0;
    int m_column = 0;
    bool m_inMatrix = false;
    int m_matrixIndex = -1;
    bool m_expanded = false;
};
