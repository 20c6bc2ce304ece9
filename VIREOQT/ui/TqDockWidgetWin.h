#pragma once
// A program dock of the workspace mode: a QDockWidget that docks, floats, joins its
// neighbours as a tab and keeps their sizes steady. The main window makes it in
// AddDockableWidget and owns it as a child.

#include "ui/TqDockWidgetImpl.h"

#include <QDockWidget>
#include <QPoint>

class CTqDockWidgetWin : public QDockWidget, public CTqDockWidgetImpl
{
    Q_OBJECT

public:
    explicit CTqDockWidgetWin(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    QWidget* GetQWidget() override { return this; }
    void SetInternalWidget(QWidget* widget) override { setWidget(widget); }
    QWidget* GetInternalWidget() override { return widget(); }
    QAction* GetToggleViewAction() override { return toggleViewAction(); }

    // Joins the visible docks of the same area as a tab and takes their size.
    void Tabify();

    bool event(QEvent* event) override;
    void setVisible(bool visible) override;

signals:
    void tabified(bool tabbed);
    void positionChanged(QPoint oldPosition, QPoint newPosition);

public slots:
    void OnToggleViewAction();
    void OnTopLevelChanged(bool floating) override;
    void OnVisibilityChanged(bool visible) override
    {
        CTqDockWidgetImpl::OnVisibilityChanged(visible);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The other program docks that are docked, visible and in the same area.
    QList<CTqDockWidgetWin*> VisibleNeighbours() const;
    // A floating dock is a dialog window, so it stays above the main window.
    void MakeDialogWindow();

    bool m_inSetVisible = false;
};
