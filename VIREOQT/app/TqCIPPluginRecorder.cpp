#include "app/TqCIPPluginRecorder.h"

#include "app/TqAppInfoImpl.h"

#include <Tq/CTqCIP.h>
#include <Tq/TqRegistrations.h>

#include <QDomDocument>
#include <QDomElement>

void CTqCIPPluginRecorder::OnPluginLoaded(const CTqAppInfo* entry)
{
    if (!m_recording || !entry)
        return;
    m_records.push_back(
        {entry->GetAppName(), CTqAppInfoImpl::ConvertApplicationType(entry->GetType())});
    if (CTqCIP* service = GetTqCIP())
        service->NewDataAvailable(this);
}

void CTqCIPPluginRecorder::WriteXML(QDomElement& parent)
{
    QDomDocument owner = parent.ownerDocument();
    for (const CTqCIPPluginDataRecord& record : m_records)
    {
        QDomElement element = owner.createElement(QStringLiteral("plugin"));
        CTqCIP::WriteXML(element, CTqString(L"filename"), record.filename);
        CTqCIP::WriteXML(element, CTqString(L"type"), record.type);
        parent.appendChild(element);
    }
    m_records.clear();
}
