#include "input/TqInputWaitLoop.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "commands/TqCommandWindow.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <TqCommandsBase/CTqNoteEditorTracker.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace
{

bool touchScreenMode()
{
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr && host->getTOUCHSCREENMODE();
}

CTqCommandWindow* inputWaitLoopCommandWindow()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window ? window->GetCommandWindow() : nullptr;
}

QWidget* overallWindow(CTqDocumentImpl* document)
{
    return document != nullptr ? document->GetOverallWindow() : nullptr;
}
} // namespace

CTqInputWaitLoop::CTqInputWaitLoop(CTqDocumentImpl* document, bool acceptPress, bool releaseEnds)
    : CTqModalEventLoop(document), m_documentImpl(document), m_acceptPress(acceptPress),
      m_releaseEnds(releaseEnds), m_result(OdResBuf::newRb())
{
    if (m_releaseEnds && (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0)
    {
        m_heldAtStart = true;
        m_heldFrom = QCursor::pos();
    }
}

CTqInputWaitLoop::CTqInputWaitLoop(CTqDocumentImpl* document, CTqNoteEditorTracker* editor,
                                   bool acceptPress, bool releaseEnds)
    : CTqInputWaitLoop(document, acceptPress, releaseEnds)
{
    m_noteEditorMode = true;
    m_editor = editor;
}

std::exception_ptr CTqInputWaitLoop::TakeError()
{
    std::exception_ptr error = m_error;
    m_error = nullptr;
    return error;
}

namespace
{
// Whether the document manager still holds the document; the pointer is only compared.
// Without a manager (no services yet) every document counts as open.
bool inputWaitLoopStillOpen(const CTqDocument* document)
{
    if (document == nullptr)
        return true;
    CTqDocumentManager* manager = TqDocumentManager();
    if (manager == nullptr)
        return true;
    for (unsigned short i = 0; i < manager->GetDocumentCount(); ++i)
        if (manager->GetDocumentByIndex(i) == document)
            return true;
    return false;
}
} // namespace

namespace
{
// A token sent while a prompt waits comes from a parser chained behind the waiting one
// (the one a processing parser is not) but is processed by the waiting parser: for
// that token the sender's output and history switches hold, so that what the sender
// runs quietly (the middle button's pan) stays as quiet at a prompt as it is at the
// idle command line.
class InputWaitLoopSwitchesOfTheSender
{
public:
    explicit InputWaitLoopSwitchesOfTheSender(CTqExpressionParser* waiting)
        : m_waiting(waiting), m_system(waiting->IsSystemOutputSuppressed()),
          m_command(waiting->IsCommandOutputSuppressed()),
          m_names(waiting->IsCommandNamesSuppressed()), m_history(waiting->IsHistoryDisabled())
    {
        const CTqExpressionParser* sender = waiting->GetLastParser();
        if (sender == nullptr || sender->IsProcessing())
            return;
        waiting->SuppressSystemOutput(m_system || sender->IsSystemOutputSuppressed());
        waiting->SuppressCommandOutput(m_command || sender->IsCommandOutputSuppressed());
        waiting->SuppressCommandNames(m_names || sender->IsCommandNamesSuppressed());
        waiting->DisableHistory(m_history || sender->IsHistoryDisabled());
    }
    ~InputWaitLoopSwitchesOfTheSender()
    {
        m_waiting->SuppressSystemOutput(m_system);
        m_waiting->SuppressCommandOutput(m_command);
        m_waiting->SuppressCommandNames(m_names);
        m_waiting->DisableHistory(m_history);
    }
    InputWaitLoopSwitchesOfTheSender(const InputWaitLoopSwitchesOfTheSender&) = delete;
    InputWaitLoopSwitchesOfTheSender& operator=(const InputWaitLoopSwitchesOfTheSender&) = delete;

private:
    CTqExpressionParser* m_waiting;
    bool m_system;
    bool m_command;
    bool m_names;
    bool m_history;
};
} // namespace

bool CTqInputWaitLoop::eventFilter(QObject* watched, QEvent* event)
{
    if (m_noteEditorMode)
    {
        if (OfferToEditor(watched, event))
            return true;
        return QObject::eventFilter(watched, event);
    }
    if (m_done)
        return QObject::eventFilter(watched, event);
    CTqDocumentImpl* concerned = nullptr;
    if (const auto* custom = dynamic_cast<const CTqCustomEvent*>(event))
    {
        // An event posted for a drawing closed meanwhile concerns nobody.
        if (!inputWaitLoopStillOpen(custom->GetDocument()))
            return QObject::eventFilter(watched, event);
        concerned = dynamic_cast<CTqDocumentImpl*>(custom->GetDocument());
    }
    if (concerned == nullptr)
        concerned = ACTIVE_DOCUMENTIMPL();

    if (int(event->type()) == CTqCustomEvent::kInputPending)
        ProcessToken(concerned);
    else if (EndsWait(watched, event, concerned))
        TakePoint(event, concerned);
    if (m_done)
        exit(0);
    return QObject::eventFilter(watched, event);
}

bool CTqInputWaitLoop::EndsWait(QObject* watched, QEvent* event, CTqDocumentImpl* concerned) const
{
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (mouse == nullptr || mouse->button() != Qt::LeftButton)
        return false;
    QWidget* view = overallWindow(concerned);
    if (view == nullptr || watched != view)
        return false;
    const bool touch = touchScreenMode();
    if (event->type() == QEvent::MouseButtonPress)
    {
        if (touch || !m_acceptPress || overallWindow(m_documentImpl) != view)
            return false;
        const QPoint local = view->mapFromGlobal(mouse->globalPosition().toPoint());
        return view->rect().contains(local);
    }
    if (event->type() == QEvent::MouseButtonRelease)
    {
        if (touch && m_acceptPress)
            return true;
        if (!m_releaseEnds)
            return false;
        // The release of the press that began the wait ends it after a drag; after a
        // click in place the wait goes on for the next click.
        if (std::exchange(m_heldAtStart, false))
            return (mouse->globalPosition().toPoint() - m_heldFrom).manhattanLength() >=
                   QApplication::startDragDistance();
        return true;
    }
    return false;
}

void CTqInputWaitLoop::TakePoint(QEvent* event, CTqDocumentImpl* concerned)
{
    concerned->GetTqUserIOImpl()->UpdateTrackers(event);
    m_result = OdResBuf::newRb(tqres::kRtPoint3d, m_documentImpl->GetTqUserIOImpl()->GetRubberLinePoint());
    m_done = true;
}

void CTqInputWaitLoop::ProcessToken(CTqDocumentImpl* concerned)
{
    CTqExpressionParser* parser =
        concerned != nullptr ? concerned->GetTqUserIOImpl()->GetParameterParser() : nullptr;
    OdResBufPtr token;
    if (parser == nullptr || !parser->GetToken(token))
        return;
    m_done = true;
    try
    {
        const InputWaitLoopSwitchesOfTheSender sender(parser);
        parser->ProcessToken(token, m_result);
    }
    catch (...)
    {
        // Kept for the waiting request: an exception must not cross the event loop.
        m_result = OdResBuf::newRb(tqres::kFailed);
        m_error = std::current_exception();
        return;
    }
    if (m_result.isNull() || m_result->restype() == OdResBuf::kRtNone)
        m_done = false;
}

bool CTqInputWaitLoop::OfferToEditor(QObject* watched, QEvent* event)
{
    if (m_editor == nullptr || m_done)
        return false;
    // While the second command window has the keyboard focus its typing stays there;
    // only key events still reach the editor then.
    const CTqCommandWindow* command = inputWaitLoopCommandWindow();
    const CTqCommandWindow* second = command != nullptr ? command->GetSecondCommandWindow() : nullptr;
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (second != nullptr && second->isActiveWindow() && !keyEvent)
        return false;
    bool consumed = false;
    try
    {
        consumed = m_editor->eventFilter(watched, event, &m_done, m_result);
    }
    catch (...)
    {
        // Kept for the waiting request: an exception must not cross the event loop.
        m_result = OdResBuf::newRb(tqres::kFailed);
        m_error = std::current_exception();
        m_done = true;
        exit(0);
        return true;
    }
    // Done ends the wait even for an event the editor let pass: no later event would
    // be offered to it again.
    if (m_done)
        exit(0);
    return consumed;
}

void CTqUserIOImpl::MessageLoopEx(bool acceptPress, bool releaseEnds, bool,
                                  CTqNoteEditorTracker* editor, OdResBufPtr& result,
                                  std::vector<CTqTracker*>* extraTrackers)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services != nullptr && services->IsApplicationExiting())
    {
        result = OdResBuf::newRb(-5002);
        return;
    }
    CTqInputLoopScope scope(this, nullptr, extraTrackers);
    scope.Enter(nullptr);
    // The editor may change the view's cursor; it is put back when the wait ends.
    struct CursorBack
    {
        QWidget* widget = nullptr;
        QCursor cursor;
        ~CursorBack()
        {
            if (widget != nullptr)
                widget->setCursor(cursor);
        }
    } cursorBack;
    CTqInputWaitLoop loop(GetTqDocumentImpl(), editor, acceptPress, releaseEnds);
    if (QWidget* view = overallWindow(ACTIVE_DOCUMENTIMPL()))
    {
        cursorBack.widget = view;
        cursorBack.cursor = view->cursor();
    }
    loop.Run(result);
}

void CTqInputWaitLoop::Run(OdResBufPtr& result)
{
    exec();
    result = GetResult();
    if (result.isNull())
        result = OdResBuf::newRb();
    if (std::exception_ptr error = TakeError())
        std::rethrow_exception(error);
}

CTqInputLoopScope::CTqInputLoopScope(CTqUserIOImpl* io, CTqTracker* tracker,
                                     std::vector<CTqTracker*>* extraTrackers)
    : m_io(io), m_tracker(tracker), m_extraTrackers(extraTrackers)
{
    m_io->PushTrackers(m_tracker, m_extraTrackers);
}

void CTqInputLoopScope::Enter(CTqView* view)
{
    if (CTqSelectionSetImplPrivate* pickSet = m_io->GetSelectionSet(1))
    {
        m_pickSet = pickSet;
        m_abortAllowed = pickSet->IsAbortAllowed();
        pickSet->SetAbortAllowed(true);
    }
    CTqCustomEvent entered(CTqCustomEvent::kInputLoopEntered, m_io->GetTqDocumentImpl());
    m_io->InitializeHitTestInfo(view, &entered);
    m_io->UpdateTrackers(&entered);
}

CTqInputLoopScope::~CTqInputLoopScope()
{
    CTqCustomEvent left(CTqCustomEvent::kInputLoopLeft, m_io->GetTqDocumentImpl());
    m_io->InitializeHitTestInfo(nullptr, &left);
    m_io->UpdateTrackers(&left);
    if (m_pickSet != nullptr && m_io->GetSelectionSet(1) == m_pickSet)
        m_pickSet->SetAbortAllowed(m_abortAllowed);
    m_io->PopTrackers(m_tracker, m_extraTrackers);
}
