#include "app/TqAddOnApi.h"

#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/TqResultCodes.h>

#include <OdRoot/OdResBuf.h>

namespace
{

CTqDocumentImpl* documentImpl(CTqDocument* document)
{
    return dynamic_cast<CTqDocumentImpl*>(document);
}

CTqAPIImpl* documentsOwnApi(CTqDocument* document)
{
    CTqDocumentImpl* impl = documentImpl(document);
    return impl ? impl->GetTqAPIImpl() : nullptr;
}

CTqAddOnApi::Lookup s_lookup = &documentsOwnApi;
} // namespace

CTqAddOnApi::CTqAddOnApi(CTqDocument* document) : m_api(s_lookup(document)) {}

void CTqAddOnApi::SetLookup(Lookup lookup)
{
    s_lookup = lookup ? lookup : &documentsOwnApi;
}

OdDbDatabase* CTqAddOnApi::DatabaseOf(CTqDocument* document)
{
    CTqDocumentImpl* impl = documentImpl(document);
    return impl ? impl->GetDatabase() : nullptr;
}

CTqLISPKernelImpl* CTqAddOnApi::LispKernelOf(CTqDocument* document)
{
    CTqDocumentImpl* impl = documentImpl(document);
    return impl ? impl->GetLISPProcessor() : nullptr;
}

int CTqAddOnApi::LoadLisp(const CTqString& file)
{
    return m_api ? m_api->ksx_loadW(file.wide_str()) : tqres::kFailed;
}

int CTqAddOnApi::InvokeLisp(const CTqString& expression)
{
    if (!m_api)
        return tqres::kFailed;
    OdResBufPtr result;
    const int status = m_api->ksx_invoke_lispW(expression.wide_str(), result);
    m_api->ksx_relrbW(result);
    return status;
}

int CTqAddOnApi::Notify(int code, const CTqString& text)
{
    return m_api ? m_api->ksxi_notify(code, text.wide_str()) : tqres::kFailed;
}

OdDbDatabase* CTqAddOnApi::GetTqDatabase() const
{
    return m_api ? m_api->GetTqDatabase() : nullptr;
}
