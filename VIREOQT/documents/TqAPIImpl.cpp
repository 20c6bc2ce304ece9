/*
 * Carries LISP evaluation, file loading and add-on module loading for the document bound in
 * m_document, and turns their outcomes into the codes 5100, -5001 and -5002. ksx_loadW asks the
 * engine directly, while ksx_invoke_lispW goes through TqSendCommand and is guarded by the
 * process-wide s_invokeDepth. Module calls go to the registry of the services object. The getters
 * answer null while no document is bound, and TQAPI looks up the active document anew on each
 * call.
 */
#include "documents/TqAPIImpl.h"

#include "app/TqApplicationsImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqAppInfo.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <TqLISP/CTqLISP.h>

#include <QString>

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
constexpr int kAPIImplOk = 5100;
constexpr int kAPIImplFailed = -5001;
constexpr int kCancelled = -5002;
// Process-wide: while one evaluation runs, no document may start another.
int s_invokeDepth = 0;

// The engine's own load of a file; quotes and back-slashes of the name are escaped
// so that the name stays one LISP string.
CTqString loadExpression(const wchar_t* file)
{
    QString escaped = QString::fromWCharArray(file);
    // Back-slashes go first; done second, this step would also double the ones put in front of
    // quotes. C:\a.lsp becomes (load "C:\\a.lsp").
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return CTqString(QStringLiteral("(load \"%1\")").arg(escaped));
}
} // namespace

int CTqAPIImpl::ksx_loadW(const wchar_t* file)
{
    CTqLISP* lisp = m_document != nullptr ? m_document->GetTqLISP() : nullptr;
    if (lisp == nullptr || file == nullptr || *file == 0)
        return kAPIImplFailed;
    OdResBufPtr answer;
    const int status = lisp->Evaluate(loadExpression(file), answer, false);
    if (status == 0)
        return kAPIImplOk;
    // Cancelling keeps its own code so that a caller can tell it from an error; other non-zero
    // statuses become -5001.
    return status == kCancelled ? kCancelled : kAPIImplFailed;
}

int CTqAPIImpl::ksx_invoke_lispW(const wchar_t* expression, OdResBufPtr& result)
{
    // A nested call is refused before result is touched, so the caller's chain stays as it was.
    if (s_invokeDepth != 0)
        return kAPIImplFailed;
    result = OdResBufPtr();
    if (m_document == nullptr || m_document->GetTqLISP() == nullptr || expression == nullptr)
        return kAPIImplOk;
    ++s_invokeDepth;
    OdResBufPtr chain;
    try
    {
        CTqSystemServices::CTqExpressionParserData settings;
        settings.m_bSuppressCommandNames = true;
        chain = TqSendCommand(true, m_document, &settings, OdResBuf::kRtString, expression,
                              OdResBuf::kRtNone);
    }
    catch (...)
    {
        // The counter has to come down on this way out too, or every later evaluation in the
        // process would be refused.
        --s_invokeDepth;
        throw;
    }
    --s_invokeDepth;
    if (chain.isNull() || chain->restype() == OdResBuf::kRtNone)
        return kAPIImplOk;
    // Cancelling and errors arrive as the type code of the chain's first node, so they are sorted
    // out before the chain is handed over; result stays null for both.
    if (chain->restype() == kCancelled)
        return kCancelled;
    if (chain->restype() == kAPIImplFailed)
        return kAPIImplFailed;
    result = chain;
    return kAPIImplOk;
}

// Runs the smart-pointer form and converts its chain to the interface's own nodes. An evaluation
// without a value gives 5100 with *result null, so callers have to test the pointer as well as the
// code.
int CTqAPIImpl::ksx_invoke_lispW(const wchar_t* expression, ksx_resbufW** result)
{
    if (result == nullptr)
        return kAPIImplFailed;
    *result = nullptr;
    OdResBufPtr chain;
    const int status = ksx_invoke_lispW(expression, chain);
    if (status != kAPIImplOk || chain.isNull())
        return status;
    return GetResBufKSXW(chain, result, true, true);
}

int CTqAPIImpl::ksx_drxloadW(const wchar_t* path)
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqApplicationsImpl* registry = services != nullptr ? services->GetTqApplicationsImpl() : nullptr;
    if (registry == nullptr || path == nullptr)
        return kAPIImplFailed;
    const CTqAppInfo* application = registry->LoadApplication(m_document, CTqString(path));
    if (application == nullptr)
        return kAPIImplFailed;
    const int status = application->GetStatus();
    // An entry alone does not mean success: one that is merely defined, or whose load failed, also
    // counts as -5001.
    return status == CTqAppInfo::kStatusDefined || status == CTqAppInfo::kStatusFailed ? kAPIImplFailed : kAPIImplOk;
}

int CTqAPIImpl::ksx_drxunloadW(const wchar_t* path)
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqApplicationsImpl* registry = services != nullptr ? services->GetTqApplicationsImpl() : nullptr;
    if (registry == nullptr || path == nullptr)
        return kAPIImplFailed;
    return registry->UnloadApplication(m_document, CTqString(path)) ? kAPIImplOk : kAPIImplFailed;
}

int CTqAPIImpl::ksx_relrbW(OdResBufPtr& result)
{
    // Assigning an empty pointer drops this reference; the chain itself goes when no other smart
    // pointer holds it.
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
