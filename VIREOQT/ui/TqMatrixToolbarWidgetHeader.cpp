/*
 * Remembers where the left button went down, emits the click signal when a release maps to that
 * same point, and passes both events on to QFrame.
 */
#include "ui/TqMatrixToolbarWidgetHeader.h"

#include <QMouseEvent>

CTqMatrixToolbarWidgetHeader::CTqMatrixToolbarWidgetHeader(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

QPoint CTqMatrixToolbarWidgetHeader::MapToParent(const QPointF& global) const
{
    const QPoint point = global.toPoint();
    return parentWidget() ? parentWidget()->mapFromGlobal(point) : point;
}

void CTqMatrixToolbarWidgetHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = MapToParent(event->globalPosition());
    QFrame::mousePressEvent(event);
}

void CTqMatrixToolbarWidgetHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // The match is exact: a release one pixel away emits nothing.
    if (MapToParent(event->globalPosition()) == m_pressPoint)
        emit signal_HeaderPressed();
    QFrame::mouseReleaseEvent(event);
}
