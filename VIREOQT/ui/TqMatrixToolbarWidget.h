#pragma once
// One entry of the tool matrix: a header with the tool bar's name and the buttons of the
// ordinary tool bar it stands for. Made and owned by CTqMatrixToolbar; the UI manager asks
// it to re-read its tool bar after the model changed (syncToolbar).

#include <Tq/CTqString.h>

#include <QWidget>

class CTqUIToolbarItem;
class QToolBar;
class QToolButton;

class CTqMatrixToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    CTqMatrixToolbarWidget(CTqUIToolbarItem* item, QWidget* parent);

    CTqUIToolbarItem* GetItem() const { return m_item; }
    // The entry's buttons: the actions of the item's ordinary tool bar widget.
    QToolBar* GetButtons() const { return m_buttons; }
    bool IsExpanded() const { return m_expanded; }

public slots:
    // Rebuilds the buttons from the item's ordinary tool-bar widget.
    void syncToolbar();
    // Shows or hides the buttons, turns the header arrow and records the state in the item.
    void expandToolbar(bool expand);

private:
    CTqUIToolbarItem* m_item;
    QToolButton* m_header;
    QToolBar* m_buttons;
    bool m_expanded = true;
};
