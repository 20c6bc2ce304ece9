/*
 * Collects input activity in one bit mask until it is reset. Attach() puts the object on the
 * application as an event filter, eventFilter() adds the bits ActivityOf() finds for each event,
 * and CheckEvents() compares them with the kinds asked for. Reading does not clear the mask, so
 * ResetEvents() must mark the start of the period in question.
 */
#include "customization/TqUIImplEventHandlerLinux.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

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
    // The QPointer turns null when the application is destroyed first, and then there is nothing
    // to detach from.
    if (m_application)
        m_application->removeEventFilter(this);
}

void CTqUIImplEventHandlerLinux::Attach()
{
    QCoreApplication* application = QCoreApplication::instance();
    // Called again on every reset and check, so this returns early once attached, and a call made
    // before the application exists leaves the attaching to a later one.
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
    // A mouse move stores 1 | 4 = 5, so asking for buttons alone is already answered true by it,
    // while asking for the wheel alone is not.
    return (buttons && (m_flags & kButton)) || (keys && (m_flags & kKey)) ||
           (wheel && (m_flags & kWheel)) || (move && (m_flags & kMove));
}

bool CTqUIImplEventHandlerLinux::eventFilter(QObject*, QEvent* event)
{
    m_flags |= ActivityOf(event);
    // Returning false lets the event go on to its receiver.
    return false;
}

int CTqUIImplEventHandlerLinux::ActivityOf(const QEvent* event)
{
    // A move is a move and mouse activity; the wheel is wheel and mouse activity. A
    // modifier key alone changes flags, it is no typing.
    static constexpr Qt::Key kModifierKeys[] = {Qt::Key_Shift,    Qt::Key_Control,
                                                Qt::Key_Meta,     Qt::Key_Alt,
                                                Qt::Key_AltGr,    Qt::Key_CapsLock,
                                                Qt::Key_NumLock,  Qt::Key_ScrollLock,
                                                Qt::Key_Super_L,  Qt::Key_Super_R,
                                                Qt::Key_Hyper_L,  Qt::Key_Hyper_R};
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return kButton;
    case QEvent::MouseMove:
        return kMove | kButton;
    case QEvent::Wheel:
        return kWheel | kButton;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A key that a shortcut takes never arrives as a key press.
    case QEvent::ShortcutOverride:
    {
        // All three event types above are delivered as QKeyEvent, which makes the cast valid.
        const auto key = Qt::Key(static_cast<const QKeyEvent*>(event)->key());
        for (Qt::Key modifier : kModifierKeys)
            if (key == modifier)
                return 0;
        return kKey;
    }
    default:
        return 0;
    }
}
