/*
 * Guards two kinds of selection hook with one in-call flag: the list run by the base class for an
 * object, and the single extended procedure run on a whole set. Because the flag is shared, either
 * kind started from inside the other is turned away, CallHook with success and CallHookEx with an
 * error. The extended set is kept as a plain pointer that this class does not release.
 */
#include "api/KSXSelectReactor.h"

#include "api/KSXSelectionSets.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdRoot/OdError.h>

#include <QCoreApplication>

namespace
{
constexpr int kSelectReactorErrnoInCall = 95;
constexpr unsigned int kSelectReactorBoxFlags = 8208;

// Clears the in-call flag on every way out.
struct SelectReactorInCall
{
    explicit SelectReactorInCall(bool& flag) : flag(flag) { flag = true; }
    ~SelectReactorInCall() { flag = false; }
    SelectReactorInCall(const SelectReactorInCall&) = delete;
    SelectReactorInCall& operator=(const SelectReactorInCall&) = delete;
    bool& flag;
};

void selectReactorReportError()
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->MessageBox(CTqString(QCoreApplication::translate("CKSXWrapper", "Error in HOOK-function.")),
                             CTqString(L"KSX_Error"), kSelectReactorBoxFlags);
}
} // namespace

int CKSXSelectReactor::CallHook(const OdDbObjectId& id)
{
    if (m_inCall)
        return tqres::kOk;
    SelectReactorInCall inCall(m_inCall);
    return CKSXHookReactorT::CallHook(id);
}

int CKSXSelectReactor::CallHookEx()
{
    if (m_inCall)
    {
        if (CTqAPIImpl* api = TQAPI())
            api->setERRNO(kSelectReactorErrnoInCall);
        return tqres::kFailed;
    }
    // Set before the checks below; the destructor clears it on their early return as well as
    // during a rethrow.
    SelectReactorInCall inCall(m_inCall);
    const CTqSelectionSetImplPrivate* set = ss_impl(m_exSelectionSet);
    if (m_exHookProc == nullptr || set == nullptr || set->GetLength() == 0)
        return tqres::kOk;
    unsigned long name[2] = {0, 0};
    // The procedure gets the set's two-word name, not its pointer, in a local array it may
    // overwrite without harm to the set.
    CKSXSelectionSets::GetSSName(m_exSelectionSet, name);
    try
    {
        return m_exHookProc(name);
    }
    catch (const OdError&)
    {
        selectReactorReportError();
        return tqres::kFailed;
    }
    catch (...)
    {
        selectReactorReportError();
        throw;
    }
}
