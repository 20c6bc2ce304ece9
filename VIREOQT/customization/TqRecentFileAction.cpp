#include "customization/TqRecentFileAction.h"

#include "app/TqAccess.h"

#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

CTqRecentFileAction::CTqRecentFileAction(const CTqString& text, const CTqString& path)
    : QAction(text.toQString(), nullptr), m_path(path)
{
    setToolTip(tr("Open this drawing"));
    connect(this, &QAction::triggered, this, &CTqRecentFileAction::OnTriggered);
}

void CTqRecentFileAction::OnTriggered(bool)
{
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager)
        return;
    // The same request as a drawing named at start-up.
    CTqDocRequest request;
    request.mode = CTqDocRequest::kOpenPassOn;
    request.flags = 0;
    request.document = nullptr;
    request.documentNumber = -1;
    request.extra = 0;
    manager->OpenDocument(m_path, nullptr, request, OdString());
}
