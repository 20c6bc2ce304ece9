/*
 * Only a Move event lifts the limit and sets m_changed; the destructor then writes through the
 * widget pointer, so the widget must outlive the guard.
 */
#include "ui/TqToolMatrixSizeHelper.h"

#include <QEvent>
#include <QWidget>

CTqToolMatrixSizeHelper::CTqToolMatrixSizeHelper(QWidget* widget, QEvent* event)
    : m_widget(widget)
{
    if (!m_widget || !event || event->type() != QEvent::Move)
        return;
    m_maximumWidth = m_widget->maximumSize().width();
    m_widget->setMaximumWidth(QWIDGETSIZE_MAX);
    m_changed = true;
}

CTqToolMatrixSizeHelper::~CTqToolMatrixSizeHelper()
{
    if (m_changed)
        m_widget->setMaximumWidth(m_maximumWidth);
}
