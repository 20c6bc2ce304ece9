#include "app/TqModalEventLoop.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqDocumentBridge.h"
#include "app/TqEventFilter.h"

CTqModalEventLoop::CTqModalEventLoop(CTqDocument* document, QObject* parent)
    : QEventLoop(parent), m_document(document)
{
    if (CTqApplication* application = GetApp())
        application->GetTqEventFilter().m_loops.append(this);
}

CTqModalEventLoop::~CTqModalEventLoop()
{
    if (CTqApplication* application = GetApp())
        application->GetTqEventFilter().m_loops.removeOne(this);
}

bool CTqModalEventLoop::eventFilter(QObject* watched, QEvent* event)
{
    if (int(event->type()) != CTqCustomEvent::kInputPending)
        return QEventLoop::eventFilter(watched, event);
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (bridge && bridge->ProcessNextInputToken(m_document))
        exit(0);
    return true;
}
