/*
 * Sorts the application's events by number: an exit request becomes a command chain, tracker
 * events go to the document bridge, a posted expression is sent to the active document, and what
 * is left is offered to the nested input loops. The first three kinds are consumed here, so their
 * receivers never see them. The pending-input event goes to the trackers and then to a loop as
 * well. Document and bridge are looked up anew for each event, since either may be absent when a
 * posted event arrives.
 */
#include "app/TqEventFilter.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "app/TqModalEventLoop.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdString.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace
{
// Events that only the document's input-point manager sees.
const int s_trackerEvents[] = {1257, 1260, 1261, 1262, 1263, 1265, 1266, 1270};

bool isTrackerEvent(int type)
{
    return std::find(std::begin(s_trackerEvents), std::end(s_trackerEvents), type) !=
           std::end(s_trackerEvents);
}

} // namespace

CTqEventFilter::CTqEventFilter() = default;

CTqEventFilter::~CTqEventFilter() = default;

CTqDocument* CTqEventFilter::FindOpenDocument(QEvent* event)
{
    // Plain QEvents of the same numbers carry no document.
    const auto* custom = dynamic_cast<const CTqCustomEvent*>(event);
    CTqDocumentManager* manager = TqDocumentManager();
    if (!custom || !custom->GetDocument() || !manager)
        return nullptr;
    const unsigned short count = manager->GetDocumentCount();
    for (unsigned short index = 0; index < count; ++index)
    {
        // The carried pointer is only compared, never followed, until it matches an open document:
        // the document may have closed while the event waited in the queue.
        if (manager->GetDocumentByIndex(index) == custom->GetDocument())
            return custom->GetDocument();
    }
    return nullptr;
}

void CTqEventFilter::UpdateTrackers(QEvent* event)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    CTqDocument* document = FindOpenDocument(event);
    if (bridge && document && bridge->IsValid(document))
        bridge->UpdateTrackers(document, event);
}

void CTqEventFilter::SendExit()
{
    // With every drawing closed there is no command line to run EXIT and nothing to
    // offer for saving: the program ends at once.
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services ? services->GetTqDocumentManager() : nullptr;
    if (services && (manager == nullptr || manager->GetDocumentCount() == 0))
    {
        services->ExitApplication(0);
        return;
    }
    // Reached without services too, in which case the exit still goes out as a command.
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!bridge)
        return;
    OdResBufPtr chain = OdResBuf::newRb(-5002);
    OdResBufPtr second = OdResBuf::newRb(-5002);
    chain->setNext(second.get());
    second->setNext(OdResBuf::newRb(5005, OdString(L"_EXIT")).get());
    const CTqSystemServices::CTqExpressionParserData settings;
    bridge->SendCommand(true, ACTIVE_DOCUMENT(), &settings, chain);
}

void CTqEventFilter::ProcessPosponedExpression()
{
    CTqApplication* application = GetApp();
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (!application || !bridge)
        return;
    // Fetched only once application and bridge are known to exist, so no expression is taken that
    // could not be sent. Each event sends one.
    OdResBufPtr expression = application->GetPostedExpr();
    if (expression.isNull())
        return;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bHiddenCommandsNotAllowed = false;
    bridge->SendCommand(true, ACTIVE_DOCUMENT(), &settings, expression);
}

bool CTqEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The click that closes a popup must not reach the widget below it again.
    if (event->type() == QEvent::MouseButtonPress)
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->setAttribute(Qt::WA_NoMouseReplay);
    }

    const int type = event->type();
    if (type == CTqCustomEvent::kExit)
    {
        SendExit();
        return true;
    }
    if (isTrackerEvent(type))
    {
        UpdateTrackers(event);
        return true;
    }
    if (type == CTqCustomEvent::kInputPending)
    {
        // The trackers come first; the loop's answer then decides whether the event is consumed.
        UpdateTrackers(event);
        return PassToLoop(watched, event, true);
    }
    if (type == CTqCustomEvent::kRunPostedExpression)
    {
        ProcessPosponedExpression();
        return true;
    }
    return PassToLoop(watched, event, false);
}

bool CTqEventFilter::PassToLoop(QObject* watched, QEvent* event, bool defaultAnswer)
{
    // With no loop running defaultAnswer plays no part: QObject's own filter returns false, so
    // even event 1264 goes on to its receiver.
    if (m_loops.isEmpty())
        return QObject::eventFilter(watched, event);

    // Ordinary events such as key presses carry no document and count for the active one. A custom
    // event goes to the loop of the document it carries, even while another is active.
    CTqDocument* target = ACTIVE_DOCUMENT();
    if (CTqCustomEvent::IsCustomNumber(event->type()))
    {
        if (CTqDocument* carried = FindOpenDocument(event))
            target = carried;
    }
    if (!target)
        return defaultAnswer;

    // Walked from the back, so of two loops for the same document the inner one gets the event,
    // and its answer is final.
    for (auto loop = m_loops.crbegin(); loop != m_loops.crend(); ++loop)
    {
        if ((*loop)->GetDocument() == target)
            return (*loop)->eventFilter(watched, event);
    }
    return defaultAnswer;
}
