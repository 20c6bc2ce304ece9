#include "app/TqCIPExceptionRecorder.h"

#include <Tq/CTqCIP.h>
#include <Tq/TqRegistrations.h>

#include <QDomDocument>
#include <QDomElement>

bool g_bRecorderAdded = false;

CTqCIPExceptionRecorder::~CTqCIPExceptionRecorder()
{
    if (!g_bRecorderAdded)
        return;
    if (CTqCIP* service = GetTqCIP())
        service->UnregisterRecorder(this);
    g_bRecorderAdded = false;
}

void CTqCIPExceptionRecorder::RecordException(CTqDocument* document, const CTqString& command,
                                              const CTqString& error)
{
    CTqCIP* service = GetTqCIP();
    const CTqString drawing = service ? service->GetDrawingIdentifier(document) : CTqString(L"");
    m_records.push_back({drawing, command, error});
    if (service)
        service->NewDataAvailable(this);
}

void CTqCIPExceptionRecorder::WriteXML(QDomElement& parent)
{
    QDomDocument owner = parent.ownerDocument();
    for (const CTqCIPExceptionRecord& record : m_records)
    {
        QDomElement element = owner.createElement(QStringLiteral("exception"));
        CTqCIP::WriteXML(element, CTqString(L"drawing"), record.drawing);
        CTqCIP::WriteXML(element, CTqString(L"command"), record.command);
        CTqCIP::WriteXML(element, CTqString(L"error"), record.error);
        parent.appendChild(element);
    }
    m_records.clear();
}

CTqCIPExceptionRecorder* GetCIPExceptionRecorder()
{
    static CTqCIPExceptionRecorder recorder;
    CTqCIP* service = GetTqCIP();
    if (!service)
        return nullptr;
    if (!g_bRecorderAdded)
    {
        service->RegisterRecorder(&recorder);
        g_bRecorderAdded = true;
    }
    return &recorder;
}
