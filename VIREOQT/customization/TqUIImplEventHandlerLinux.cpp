#include "customization/TqUIImplEventHandlerLinux.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

CTqUIImplEventHandler* CreateEventHandler()
{
    return new CTqUIImplEventHandlerLinux();
}

CTqUIImplEventHandlerLinux::CTqUIImplEventHandlerLinux()
{
    Attach();
}

CTqUIImplEventHandlerLinux::~CTqUIImplEventHandlerLinux()
{
    if (m_application)
        m_application->removeEventFilter(this);
}

void CTqUIImplEventHandlerLinux::Attach()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application == m_application)
        return;
    m_application = application;
    application->installEventFilter(this);
}

void CTqUIImplEventHandlerLinux::ResetEvents()
{
    Attach();
    m_flags = 0;
}

bool CTqUIImplEventHandlerLinux::CheckEvents(bool buttons, bool wheel, bool move, bool keys)
{
    Attach();
    return (buttons && (m_flags & kButton)) || (keys && (m_flags & kKey)) ||
           (wheel && (m_flags & kWheel)) || (move && (m_flags & kMove));
}

bool CTqUIImplEventHandlerLinux::eventFilter(QObject*, QEvent* event)
{
    // The same bits the activity test reads: a drag is a button and a move, the wheel
    // counts as a button too.
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        m_flags |= kButton;
        break;
    case QEvent::MouseMove:
        m_flags |= kMove;
        if (static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton)
            m_flags |= kButton;
        break;
    case QEvent::Wheel:
        m_flags |= kWheel | kButton;
        break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        m_flags |= kKey;
        break;
    default:
        break;
    }
    return false;
}
