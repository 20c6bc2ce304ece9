// Notifications to the add-on applications: a code and an optional one-node list go
// to every callback that the applications gave the document's LISP engine.

#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>
#include <TqLISP/CTqLISP.h>

#include <QtGlobal>

namespace
{
} // namespace

// A null text is sent on as a null list. When the list for a real text cannot be built, no
// callback is called, yet the answer is still kOk.
int CTqAPIImpl::ksxi_notify(int code, const wchar_t* text)
{
    ResetZVERRNO();
    if (GetTqSystemServices() == nullptr)
        return tqres::kOk;
    if (text == nullptr)
    {
        CallNotify(code, nullptr);
        return tqres::kOk;
    }
    ksx_resbufW* list = ksx_buildlistW(5005, text, 0);
    if (list != nullptr)
    {
        CallNotify(code, list);
        ksx_relrbW(list);
    }
    return tqres::kOk;
}

int CTqAPIImpl::ksxi_notify_short(int code, int value)
{
    ResetZVERRNO();
    ksx_resbufW* list = ksx_buildlistW(5003, value, 0);
    // Unlike in ksxi_notify, the callbacks are called even when the list could not be built; they
    // then get null.
    CallNotify(code, list);
    if (list != nullptr)
        ksx_relrbW(list);
    return tqres::kOk;
}

int CTqAPIImpl::GetKSXDllInfo(ksx_resbufW** out)
{
    CTqLISP* lisp = m_document != nullptr ? m_document->GetTqLISP() : nullptr;
    return lisp != nullptr ? lisp->GetKSXDllInfo(out) : tqres::kFailed;
}

// The callback list is read in pairs of nodes. The second node of a pair holds the addresses in
// its rlname, narrow form first, wide form second, and the narrow one is preferred when both are
// set.
int CTqAPIImpl::CallNotify(int code, const ksx_resbufW* list)
{
    ksx_resbufW* callbacks = nullptr;
    if (GetKSXDllInfo(&callbacks) != tqres::kOk || callbacks == nullptr)
        return tqres::kOk;
    for (const ksx_resbufW* pair = callbacks; pair != nullptr && pair->rbnext != nullptr;
         pair = pair->rbnext->rbnext)
    {
        const ksx_name& words = pair->rbnext->resval.rlname;
        const auto narrow = reinterpret_cast<CTqLISP::NotifyA>(words[0]);
        const auto wide = reinterpret_cast<CTqLISP::NotifyW>(words[1]);
        // Each narrow callback gets its own copy, released after the try block and so also when
        // the callback throws.
        ksx_resbufA* converted = narrow != nullptr && list != nullptr ? ConvertToA(list) : nullptr;
        try
        {
            if (narrow != nullptr)
                narrow(code, converted);
            else if (wide != nullptr)
                wide(code, list);
        }
        catch (...)
        {
            // The senders (opening, saving, commands) go on whatever an add-on does.
            qWarning("An add-on's notification callback failed on code %d.", code);
        }
        if (converted != nullptr)
            ksx_relrbA(converted);
    }
    ksx_relrbW(callbacks);
    return tqres::kOk;
}
