#include "input/TqInputWaitLoop.h"

#include "app/TqCustomEvent.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace
{
const int s_point3d = 5009;
const int s_error = -5001;

bool touchScreenMode()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    return host != nullptr && host->getTOUCHSCREENMODE();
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
}

std::exception_ptr CTqInputWaitLoop::TakeError()
{
    std::exception_ptr error = m_error;
    m_error = nullptr;
    return error;
}

bool CTqInputWaitLoop::eventFilter(QObject* watched, QEvent* event)
{
    if (m_done)
        return QObject::eventFilter(watched, event);
    CTqDocumentImpl* concerned = nullptr;
    if (const auto* custom = dynamic_cast<const CTqCustomEvent*>(event))
        concerned = dynamic_cast<CTqDocumentImpl*>(custom->GetDocument());
    if (concerned == nullptr)
        concerned = dynamic_cast<CTqDocumentImpl*>(ACTIVE_DOCUMENT());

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
        return (touch && m_acceptPress) || m_releaseEnds;
    return false;
}

void CTqInputWaitLoop::TakePoint(QEvent* event, CTqDocumentImpl* concerned)
{
    concerned->GetTqUserIOImpl()->UpdateTrackers(event);
    m_result = OdResBuf::newRb(s_point3d, m_documentImpl->GetTqUserIOImpl()->GetRubberLinePoint());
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
        parser->ProcessToken(token, m_result);
    }
    catch (...)
    {
        // Kept for the waiting request: an exception must not cross the event loop.
        m_result = OdResBuf::newRb(s_error);
        m_error = std::current_exception();
        return;
    }
    if (m_result.isNull() || m_result->restype() == OdResBuf::kRtNone)
        m_done = false;
}
