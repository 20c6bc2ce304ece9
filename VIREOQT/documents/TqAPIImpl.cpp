#include "documents/TqAPIImpl.h"

#include "documents/TqDocumentImpl.h"

// No add-on applications are registered here: nothing to pass the codes on to.
int CTqAPIImpl::ksxi_notify(int, const wchar_t*)
{
    return 5100;
}

int CTqAPIImpl::ksxi_notify_short(int, int)
{
    return 5100;
}

namespace
{
constexpr int kOk = 5100;
constexpr int kFailed = -5001;
} // namespace

// The LISP engine joins the API object with the LISP bridge; until then both
// requests fail without effect.
int CTqAPIImpl::ksx_loadW(const wchar_t*)
{
    return kFailed;
}

int CTqAPIImpl::ksx_invoke_lispW(const wchar_t*, OdResBufPtr& result)
{
    result = OdResBufPtr();
    return kFailed;
}

int CTqAPIImpl::ksx_relrbW(OdResBufPtr& result)
{
    result = OdResBufPtr();
    return kOk;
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
