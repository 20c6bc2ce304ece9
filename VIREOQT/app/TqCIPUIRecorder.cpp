#include "app/TqCIPUIRecorder.h"

#include "app/TqAccess.h"
#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "customization/TqUIWorkspace.h"

#include <Tq/CTqCIP.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QDomElement>

CTqCIPUIDataRecord::CTqCIPUIDataRecord(CTqUIWorkspace* workspace)
{
    if (!workspace)
        return;
    QDomElement root = m_document.createElement(QStringLiteral("workspace"));
    root.setAttribute(QStringLiteral("name"), workspace->GetName().toQString());
    m_document.appendChild(root);
    for (const CTqUIToolbarItem* toolbar : workspace->GetToolbars())
    {
        if (!toolbar)
            continue;
        QDomElement element = m_document.createElement(QStringLiteral("toolbar"));
        CTqCIP::WriteXML(element, CTqString(L"UID"), toolbar->GetUID());
        root.appendChild(element);
    }
    const CTqUIDockableWindowCollectionImpl* windows = workspace->GetDockableWindows();
    for (unsigned i = 0; windows && i < windows->GetCount(); ++i)
    {
        const CTqUIDockableWindowImpl* window = windows->GetItem(i);
        if (!window || !window->GetShow())
            continue;
        QDomElement element = m_document.createElement(QStringLiteral("dock_widget"));
        CTqCIP::WriteXML(element, CTqString(L"ObjectName"), window->GetObjectName());
        root.appendChild(element);
    }
}

void CTqCIPUIDataRecord::WriteXML(QDomElement& parent) const
{
    const QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    parent.appendChild(parent.ownerDocument().importNode(root, true));
}

CTqCIPUIRecorder::CTqCIPUIRecorder() = default;

CTqCIPUIRecorder::~CTqCIPUIRecorder()
{
    if (m_recording)
        StopRecording();
}

void CTqCIPUIRecorder::StartRecording()
{
    if (m_recording)
        return;
    if (CTqDocumentManager* manager = TqDocumentManager())
        manager->AddReactor(this);
    m_recording = true;
}

void CTqCIPUIRecorder::StopRecording()
{
    if (CTqDocumentManager* manager = TqDocumentManager())
        manager->RemoveReactor(this);
    m_recording = false;
}

void CTqCIPUIRecorder::WriteXML(QDomElement& parent)
{
    for (const CTqCIPUIDataRecord& record : m_records)
        record.WriteXML(parent);
    m_records.clear();
}

void CTqCIPUIRecorder::DocumentCreated(CTqDocument* document)
{
    if (!m_recording || !document || m_recorded)
        return;
    CTqUIImpl* ui = GetTqUIImpl();
    m_records.emplace_back(ui ? ui->GetCurrentWorkspace() : nullptr);
    if (CTqCIP* service = GetTqCIP())
        service->NewDataAvailable(this);
    m_recorded = true;
}
