#pragma once
// What both kinds of program dock do alike over their Qt base (QDockWidget or
// QMainWindow): each event handler runs Qt's handling and the program dock's own in
// the order the event needs, a move is reported through ReportMove, and the toggle
// action shows and raises the dock or closes it.

#include "ui/TqDockWidgetImpl.h"

#include <QAction>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPoint>
#include <QResizeEvent>
#include <QWidget>

template <class QtBase> class CTqDockWidgetShell : public QtBase, public CTqDockWidgetImpl
{
public:
    using QtBase::QtBase;

    // The answer to the toggle action that sent the signal being handled.
    void OnToggleViewAction()
    {
        auto* action = qobject_cast<QAction*>(this->sender());
        if (!action)
            return;
        if (action->isChecked())
        {
            // The dock's own setVisible, which both bases name.
            static_cast<CTqDockWidgetImpl*>(this)->setVisible(true);
            this->raise();
        }
        else
        {
            this->close();
        }
    }

protected:
    // Tells the dock's watchers that it moved (its positionChanged signal).
    virtual void ReportMove(const QPoint& oldPosition, const QPoint& newPosition) = 0;

    void keyPressEvent(QKeyEvent* event) override
    {
        QWidget::keyPressEvent(event);
        CTqDockWidgetImpl::keyPressEvent(event);
    }
    void moveEvent(QMoveEvent* event) override
    {
        QtBase::moveEvent(event);
        ReportMove(event->oldPos(), event->pos());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        CTqDockWidgetImpl::resizeEvent(event);
        QtBase::resizeEvent(event);
    }
    // A close that Qt refused leaves the dock as it is.
    void closeEvent(QCloseEvent* event) override
    {
        QtBase::closeEvent(event);
        if (event->isAccepted())
            CTqDockWidgetImpl::closeEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        QtBase::hideEvent(event);
        CTqDockWidgetImpl::hideEvent(event);
    }
};
