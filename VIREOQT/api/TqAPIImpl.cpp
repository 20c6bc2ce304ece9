#include "api/TqAPIImpl.h"

#include "app/TqApplicationsImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqAppInfo.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqLISP/CTqLISP.h>

#include <QString>

namespace
{
constexpr int kAPIImplOk = 5100;
constexpr int kAPIImplFailed = -5001;
} // namespace

int CTqAPIImpl::ksx_drxloadW(const wchar_t* path)
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    CTqApplicationsImpl* registry = services != nullptr ? services->GetTqApplicationsImpl() : nullptr;
    if (registry == nullptr || path == nullptr)
        return kAPIImplFailed;
    const CTqAppInfo* application = registry->LoadApplication(m_document, CTqString(path));
    if (application == nullptr)
        return kAPIImplFailed;
    const int status = application->GetStatus();
    return status == CTqAppInfo::kStatusDefined || status == CTqAppInfo::kStatusFailed ? kAPIImplFailed : kAPIImplOk;
}

int CTqAPIImpl::ksx_drxunloadW(const wchar_t* path)
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    CTqApplicationsImpl* registry = services != nullptr ? services->GetTqApplicationsImpl() : nullptr;
    if (registry == nullptr || path == nullptr)
        return kAPIImplFailed;
    return registry->UnloadApplication(m_document, CTqString(path)) ? kAPIImplOk : kAPIImplFailed;
}

int CTqAPIImpl::ksx_relrbW(OdResBufPtr& result)
{
    result = OdResBufPtr();
    return kAPIImplOk;
}

CTqDocument* CTqAPIImpl::GetTqDocument() const
{
    return m_document;
}

CTqUserIO* CTqAPIImpl::GetUserIO() const
{
    return m_document != nullptr ? m_document->GetTqUserIO() : nullptr;
}

const CTqView* CTqAPIImpl::GetActiveTqView() const
{
    const CTqDocumentImpl* document = m_document;
    return document != nullptr ? document->GetActiveTqView() : nullptr;
}

OdDbDatabase* CTqAPIImpl::GetTqDatabase() const
{
    return m_document != nullptr ? m_document->GetDatabase() : nullptr;
}

CTqAPIImpl* TQAPI()
{
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    return document != nullptr ? document->GetTqAPIImpl() : nullptr;
}

CTqAPIImpl* TQAPIIMPL()
{
    return TQAPI();
}
