#pragma once
// A tool bar of the main window made from one customisation tool bar (UI manager's
// CreateToolbar); it knows its item so that the main window can place it by the item's
// row and column and write them back, and so that the UI manager finds the item again.

#include <QToolBar>

class CTqUIGroup;
class CTqUIToolbarItem;

class CTqToolBarImpl : public QToolBar
{
    Q_OBJECT

public:
    CTqToolBarImpl(QWidget* parent, CTqUIToolbarItem* item);
    CTqToolBarImpl(QWidget* parent, CTqUIGroup* group, CTqUIToolbarItem* item);

    CTqUIGroup* GetGroup() const { return m_group; }
    CTqUIToolbarItem* GetItem() const { return m_item; }
    // After a reload the widget is re-attached to the new item of its name.
    void SetItem(CTqUIToolbarItem* item) { m_item = item; }

public slots:
    // The toggle-view action: the item's visibility, then the UI manager shows or hides
    // the bar (or its tool-matrix entry) and sets the check mark.
    void toggleView(bool visible);
    // A floating bar remembers that it floats; a docked one its dock area.
    void OnTopLevelChanged(bool floating);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A floating bar is kept below the top of the screen's available area and its item
    // remembers where it floats.
    void moveEvent(QMoveEvent* event) override;

private:
    void Init();

    CTqUIGroup* m_group = nullptr;
    CTqUIToolbarItem* m_item;
};
