#pragma once
// A tool bar of the main window made from one customisation tool bar (UI manager's
// CreateToolbar); it knows its group and item so that the main window can place it by
// the item's row and column and write them back. Fly-outs and the flow layout of
// vertical bars join with [M18].

#include <QToolBar>

class CTqUIGroup;
class CTqUIToolbarItem;

class CTqToolBarImpl : public QToolBar
{
    Q_OBJECT

public:
    CTqToolBarImpl(QWidget* parent, CTqUIGroup* group, CTqUIToolbarItem* item);

    CTqUIGroup* GetGroup() const { return m_group; }
    CTqUIToolbarItem* GetItem() const { return m_item; }

public slots:
    // The toggle-view action of the main window's context menu: shows or hides the bar.
    void toggleView(bool visible);

private:
    CTqUIGroup* m_group;
    CTqUIToolbarItem* m_item;
};
