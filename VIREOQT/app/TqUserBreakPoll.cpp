#include "app/TqUserBreakPoll.h"

#include "app/TqCustomEvent.h"
#include "ui/TqMainWindowImpl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace
{
// Often enough for a break to stop the computation at once for the user, seldom
// enough to cost it nothing.
constexpr qint64 kPollIntervalMs = 40;
// The waiting events may repaint a big drawing: the poll waits that many times as
// long as it took last, so that it never takes more than a small share of the
// computation, however much the computation has drawn meanwhile.
constexpr qint64 kPollCostFactor = 10;

bool isBreakKey(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape)
        return true;
    const bool control = key->modifiers().testFlag(Qt::ControlModifier);
    return control && (key->key() == Qt::Key_C || key->key() == Qt::Key_Pause ||
                       key->key() == Qt::Key_Cancel);
}
} // namespace

namespace
{
bool s_polling = false;
qint64 s_lastPollMs = 0;
} // namespace

bool CTqUserBreakPoll::BreakKeyPressed()
{
    static QElapsedTimer s_sincePoll;
    QCoreApplication* application = QCoreApplication::instance();
    if (s_polling || qobject_cast<QGuiApplication*>(application) == nullptr ||
        QThread::currentThread() != application->thread())
        return false;
    if (s_sincePoll.isValid() &&
        s_sincePoll.elapsed() < std::max(kPollIntervalMs, kPollCostFactor * s_lastPollMs))
        return false;
    s_sincePoll.start();

    CTqUserBreakPoll poll;
    {
        struct Polling
        {
            QCoreApplication* application;
            CTqUserBreakPoll* poll;
            Polling(QCoreApplication* app, CTqUserBreakPoll* filter) : application(app), poll(filter)
            {
                s_polling = true;
                application->installEventFilter(poll);
            }
            ~Polling()
            {
                application->removeEventFilter(poll);
                s_polling = false;
            }
        } polling(application, &poll);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    s_lastPollMs = s_sincePoll.elapsed();
    for (const Deferred& deferred : poll.m_deferred)
    {
        QObject* target = deferred.target ? deferred.target.data() : application;
        QCoreApplication::postEvent(
            target, deferred.custom
                        ? new CTqCustomEvent(deferred.type, deferred.document, deferred.payload)
                        : new QEvent(QEvent::Type(deferred.type)));
    }
    return poll.m_breakKey;
}

bool CTqUserBreakPoll::IsUserInput(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
bool CTqUserBreakPoll::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress)
    {
        if (isBreakKey(static_cast<QKeyEvent*>(event)))
            m_breakKey = true;
        return true;
    }
    if (IsUserInput(type))
        return true;
    // A drawing's window would close its drawing under the computation; the main
    // window only flags the break and asks for the exit. A window of the screen hands
    // its close on to its widget, which is judged then.
    if (type == QEvent::Close)
        return qobject_cast<QWindow*>(watched) == nullptr &&
               dynamic_cast<CTqMainWindowImpl*>(watched) == nullptr;
    if (CTqCustomEvent::IsCustomNumber(int(type)))
    {
        // The program's own work (the exit the main window asks for, a drawing to
        // open or close, an expression posted to run) starts once the computation has
        // ended: posted again, in order, with its payload.
        auto* custom = dynamic_cast<CTqCustomEvent*>(event);
        m_deferred.push_back({watched, int(type), custom != nullptr,
                              custom != nullptr ? custom->GetDocument() : nullptr,
                              custom != nullptr ? custom->GetPayload() : nullptr});
        return true;
    }
    return QObject::eventFilter(watched, event);
}
