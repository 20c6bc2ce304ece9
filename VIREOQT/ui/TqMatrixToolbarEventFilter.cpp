/*
 * Swallows the paint events of the widgets it sits on while the column is not drawing, so that
 * their pixels reach the screen through the column's grabs. Installing walks the object tree and
 * records each widget, and removal goes by that record.
 */
#include "ui/TqMatrixToolbarEventFilter.h"

#include "ui/TqMatrixToolbarColumnGL.h"

#include <QEvent>
#include <QWidget>

CTqMatrixToolbarEventFilter::CTqMatrixToolbarEventFilter(CTqMatrixToolbarColumnGL* column)
    : m_column(column)
{
}

void CTqMatrixToolbarEventFilter::installEventFilterRecursive(QObject* object, int depth)
{
    if (depth <= 0 || object == nullptr)
        return;
    if (auto* widget = qobject_cast<QWidget*>(object))
    {
        widget->installEventFilter(this);
        m_widgets.append(widget);
    }
    // Objects that are not widgets get no filter but still use up a level.
    for (QObject* child : object->children())
        installEventFilterRecursive(child, depth - 1);
}

void CTqMatrixToolbarEventFilter::revertInstalledEventFilter()
{
    // Widgets deleted in the meantime have dropped out of the list by themselves.
    for (const QPointer<QWidget>& widget : m_widgets)
        if (widget)
            widget->removeEventFilter(this);
}

bool CTqMatrixToolbarEventFilter::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_column && !m_column->allowPainting())
        return true;
    return QObject::eventFilter(object, event);
}
