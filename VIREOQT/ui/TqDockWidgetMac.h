#pragma once
// A program dock of the top-level mode: a tool window of its own whose central widget
// is the palette. The main window makes it in AddDockableWidget and owns it as a child.

#include "ui/TqDockWidgetShell.h"

#include <QMainWindow>
#include <QPoint>

class CTqDockWidgetMac : public CTqDockWidgetShell<QMainWindow>
{
    Q_OBJECT

public:
    explicit CTqDockWidgetMac(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CTqDockWidgetMac() override;

    QWidget* GetQWidget() override { return this; }
    // The previous palette is taken out, not deleted: its owner may hand it on.
    void SetInternalWidget(QWidget* widget) override;
    QWidget* GetInternalWidget() override { return centralWidget(); }
    // Its text and check mark follow the window each time it is asked for.
    QAction* GetToggleViewAction() override;

    bool event(QEvent* event) override;
    void setVisible(bool visible) override;

signals:
    void topLevelChanged(bool floating);
    void visibilityChanged(bool visible);
    void dockLocationChanged(Qt::DockWidgetArea area);
    void tabified(bool tabbed);
    void positionChanged(QPoint oldPosition, QPoint newPosition);

public slots:
    void OnTopLevelChanged(bool) override {}
    void OnVisibilityChanged(bool visible) override
    {
        CTqDockWidgetImpl::OnVisibilityChanged(visible);
    }

protected:
    void ReportMove(const QPoint& oldPosition, const QPoint& newPosition) override
    {
        emit positionChanged(oldPosition, newPosition);
    }

private:
    QAction* m_toggleViewAction;
};
