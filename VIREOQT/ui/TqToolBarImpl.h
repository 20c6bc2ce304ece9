#pragma once
// A tool bar of the main window made from one customisation tool bar (UI manager's
// CreateToolbar); it knows its item so that the main window can place it by the item's
// row and column and write them back, and so that the UI manager finds the item again.
// Floating, it carries a small close button; dragged over the tool matrix it goes there.

#include <QToolBar>

class CTqCloseButton;
class CTqUIGroup;
class CTqUIToolbarItem;
class QWidgetAction;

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
    CTqCloseButton* GetCloseButton() const { return m_closeButton; }
    // The allowed areas saved while a drag passes over the tool matrix; -1 when none.
    int GetSavedAllowedAreas() const { return m_savedAllowedAreas; }

    // Whether a drop at this global point would go into the tool matrix; ends the
    // matrix's drop feedback when it would not.
    bool dragableToMatrixToolbar(QPoint globalPos);

public slots:
    // The toggle-view action: the item's visibility, then the UI manager shows or hides
    // the bar (or its tool-matrix entry) and sets the check mark.
    void toggleView(bool visible);
    // Shows nothing before the main window is initialised; the close button's action is
    // shown only while the bar floats.
    void setVisible(bool visible) override;
    void OnMovableChanged(bool movable);
    // Combo boxes and the close button only fit a horizontal bar.
    void OnOrientationChanged(Qt::Orientation orientation);
    void OnIconSizeChanged(const QSize& size);
    // A floating bar remembers that it floats; a docked one its dock area.
    void OnTopLevelChanged(bool floating);
    // A tool chosen from a button's menu becomes that button's face.
    void ChangeDefaultAction(QAction* action);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A floating bar is kept below the top of the screen's available area and its item
    // remembers where it floats.
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Init();
    // The widget action that carries the close button, null before it was added.
    QWidgetAction* CloseButtonAction() const;
    // Drag over and drop into the tool matrix, before the base handler sees the event.
    void HandleMatrixDrag(QEvent* event);

    CTqUIGroup* m_group = nullptr;
    CTqUIToolbarItem* m_item;
    CTqCloseButton* m_closeButton = nullptr;
    int m_savedAllowedAreas = -1;
};
