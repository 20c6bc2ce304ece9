#pragma once
// One entry of the tool matrix: the view of one customisation tool bar with a header (name
// and expand button), the full button grid (extended view) and one button per group of
// buttons (small view). Made and owned by CTqMatrixToolbar; the UI manager resynchronises
// it (syncToolbar) and the C-level interface expands or collapses it. Dragging an entry
// out of the matrix turns it back into a floating tool bar.

#include <QPoint>
#include <QWidget>

#include <memory>
#include <vector>

class CTqUIToolbarItem;
class CTqFlowLayout;
class Ui_CTqMatrixToolbarWidget;
class QAction;
class QToolButton;

class CTqMatrixToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    // The tool matrix passes wrapped = false.
    CTqMatrixToolbarWidget(bool wrapped, QWidget* parent);
    ~CTqMatrixToolbarWidget() override;

    // Binds the item, follows its tool bar's icon size and builds the buttons; the item's
    // stored expanded state wins.
    void setToolbarItem(CTqUIToolbarItem* item);
    CTqUIToolbarItem* toolbarItem() const { return m_item; }
    bool isExpanded() const { return m_expanded; }
    bool isWrapped() const { return m_wrapped; }
    QWidget* getGroupButtonWidget() const;
    // The height of the separator line between entries in the small view.
    int getSeparatorHeight() const;
    // Styles a button for the matrix and fixes its size to the current icon size, with
    // room for a menu arrow when withMenu.
    void AdjustButtonSize(QToolButton* button, bool withMenu);

public slots:
    // Small view: the group buttons only; extended view: header and, when expanded, the grid.
    void setSmallView(bool smallView);
    // Rebuilds name, object name (the item's UID) and buttons from the item.
    void syncToolbar();
    void toggleToolbar();
    void expandToolbar(bool expand = true);
    void OnIconSizeChanged();
    // A menu choice becomes the face of its group button.
    void changeIcon(QAction* action);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CTqFlowLayout* ButtonLayout() const;
    CTqFlowLayout* GroupLayout() const;
    void ShowExpanded(bool expanded);

    std::unique_ptr<Ui_CTqMatrixToolbarWidget> m_ui;
    CTqUIToolbarItem* m_item = nullptr;
    bool m_expanded = false;
    // While set, binding an item only copies its expanded state; never set here.
    bool m_copyExpandedOnly = false;
    bool m_wrapped;
    QPoint m_pressPoint;
    int m_separatorMargin = 1;
    int m_separatorExtent = 0;
    // Candidate buttons whose action went into a group head's menu; a fly-out's action
    // lives with its button, so those are kept until the next rebuild.
    std::vector<std::unique_ptr<QToolButton>> m_spareButtons;
};
