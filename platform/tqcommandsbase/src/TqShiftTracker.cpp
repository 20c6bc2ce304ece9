/*
 * Keeps track of whether Shift is held by watching the events of the whole application. The
 * constructor takes the starting state and installs the filter, and key and mouse events then
 * update it.
 */
#include <TqCommandsBase/CTqShiftTracker.h>

#include <QGuiApplication>
#include <QInputEvent>
#include <QKeyEvent>

CTqShiftTracker::CTqShiftTracker()
{
    // The keyboard state can be asked only of a GUI application; without one the starting value
    // stays.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        m_shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

CTqShiftTracker::~CTqShiftTracker()
{
    // The application may already be gone when the tracker is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool CTqShiftTracker::eventFilter(QObject*, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        // The press of Shift itself may arrive before the modifier state shows it.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Shift)
            m_shift = event->type() == QEvent::KeyPress;
        else
            m_shift = (key->modifiers() & Qt::ShiftModifier) != 0;
        break;
    }
    // Mouse events carry the modifiers too, which corrects the state if a Shift key event went
    // elsewhere.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        m_shift = (static_cast<const QInputEvent*>(event)->modifiers() & Qt::ShiftModifier) != 0;
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver.
    return false;
}
