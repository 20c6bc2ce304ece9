#pragma once
// A program dock of the workspace mode: a QDockWidget that docks, floats, joins its
// neighbours as a tab and keeps their sizes steady. The main window makes it in
// AddDockableWidget and owns it as a child.

#include "ui/TqDockWidgetShell.h"

#include <QDockWidget>
#include <QPoint>

class CTqDockWidgetWin : public CTqDockWidgetShell<QDockWidget>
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
    void OnTopLevelChanged(bool floating) override;
    void OnVisibilityChanged(bool visible) override
    {
        CTqDockWidgetImpl::OnVisibilityChanged(visible);
    }

protected:
    void ReportMove(const QPoint& oldPosition, const QPoint& newPosition) override
    {
        emit positionChanged(oldPosition, newPosition);
    }
    // Neighbours docked in the same area take the new size too.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The other program docks that are docked, visible and in the same area.
    QList<CTqDockWidgetWin*> VisibleNeighbours() const;
    // A floating dock is a dialog window, so it stays above the main window.
    void MakeDialogWindow();
public:
    // A floating dock no wider or taller than the screen it is on, and inside it.
    void KeepInsideScreen();

private:

    bool m_inSetVisible = false;
};
