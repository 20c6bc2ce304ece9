/*
 * Loads and unloads add-on modules for one document and reaches that document's user input, active
 * view and drawing. The accessors start from m_document and give null while it is unbound, which
 * is why the hook operations test GetTqDatabase first. The module calls need the services object's
 * registry and a path, and fail without either. TQAPI instead starts from the active document, so
 * its answer can differ between calls.
 */
#include "api/TqAPIImpl.h"

#include "app/TqApplicationsImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqAppInfo.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqLISP/CTqLISP.h>

#include <QString>

namespace
{
} // namespace

int CTqAPIImpl::ksx_drxloadW(const wchar_t* path)
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    CTqApplicationsImpl* registry = services != nullptr ? services->GetTqApplicationsImpl() : nullptr;
    if (registry == nullptr || path == nullptr)
        return tqres::kFailed;
    const CTqAppInfo* application = registry->LoadApplication(m_document, CTqString(path));
    if (application == nullptr)
        return tqres::kFailed;
    // An entry alone does not prove a load: one still merely defined, or marked failed, is
    // answered as a failure, and any other status as success.
    const int status = application->GetStatus();
    return status == CTqAppInfo::kStatusDefined || status == CTqAppInfo::kStatusFailed ? tqres::kFailed : tqres::kOk;
}

int CTqAPIImpl::ksx_drxunloadW(const wchar_t* path)
{
    ResetZVERRNO();
    CTqSystemServices* services = GetTqSystemServices();
    CTqApplicationsImpl* registry = services != nullptr ? services->GetTqApplicationsImpl() : nullptr;
    if (registry == nullptr || path == nullptr)
        return tqres::kFailed;
    return registry->UnloadApplication(m_document, CTqString(path)) ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_relrbW(OdResBufPtr& result)
{
    result = OdResBufPtr();
    return tqres::kOk;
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
    // The pointer to const makes the call use a const GetActiveTqView, in keeping with the const
    // view returned.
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
