// Database, extended selection and mouse hooks for add-ons: register, remove, purge
// and ask for them, and the object a database hook works on while it runs.

#include "api/KsxNarrowForward.h"
#include "api/KSXMouseReactor.h"
#include "api/TqAPIImpl.h"

#include <Tq/TqResultCodes.h>

#include <algorithm>

namespace
{
// Code sent to the add-on applications by ksx_delselecthookex, always with the value 0.
constexpr int kHooksNotifyExHookRemoved = 19;
} // namespace

int CTqAPIImpl::ksx_setdbmodhookW(int (*hook)(const unsigned long*), const wchar_t* application)
{
    // ERRNO is cleared before anything can fail, so a code read after this call was not left by an
    // earlier one.
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    return m_databaseReactor.AddHook(hook, application);
}

int CTqAPIImpl::ksx_setdbmodhookA(int (*hook)(const unsigned long*), const char* application)
{
    // The wide form does the ERRNO reset and the drawing test, so neither is repeated here.
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setdbmodhookW, hook, application);
}

int CTqAPIImpl::ksx_setselecthookA(int (*hook)(const unsigned long*, const ksx_resbufW*),
                                   const char* application)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_setselecthookW, hook, application);
}

int CTqAPIImpl::ksx_deldbmodhook(int (*hook)(const unsigned long*))
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    return m_databaseReactor.RemoveHook(hook);
}

int CTqAPIImpl::ksx_purgedbmodhooklist()
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    m_databaseReactor.Purge();
    return tqres::kOk;
}

int CTqAPIImpl::ksx_isdbmodhook()
{
    ResetZVERRNO();
    // The drawing is tested first and short-circuits: without one the reactor is not asked, and
    // the answer is the same as for an empty hook list.
    return GetTqDatabase() != nullptr && m_databaseReactor.HasHooks() ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_entmod_type()
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    // The mode shares the return value with kFailed, so a caller must rule out kFailed before
    // reading the result as a mode.
    return m_databaseReactor.GetMode();
}

int CTqAPIImpl::ksx_entnext_dbhook(const unsigned long* name, unsigned long* next)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk)
        return tqres::kFailed;
    OdDbObjectId found;
    const int result = m_databaseReactor.GetNext(id, found);
    // A null next is accepted and still gives the result code, which lets a caller merely test for
    // a successor. On failure next keeps its old content.
    if (result == tqres::kOk && next != nullptr)
        CTqAPI::GetADSName(found, next);
    return result;
}

ksx_resbufW* CTqAPIImpl::ksx_entget_dbhookW(const unsigned long* name, bool openErased)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return nullptr;
    OdDbObjectId id;
    if (CTqAPI::GetObjectId(id, name) != tqres::kOk)
        return nullptr;
    return m_databaseReactor.Get(id, openErased);
}

ksx_resbufA* CTqAPIImpl::ksx_entget_dbhookA(const unsigned long* name, bool openErased)
{
    return KsxTakeNarrow(this, ksx_entget_dbhookW(name, openErased));
}

int CTqAPIImpl::ksx_entmod_dbhookW(const ksx_resbufW* list)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    return m_databaseReactor.Modify(list);
}

int CTqAPIImpl::ksx_entmod_dbhookA(const ksx_resbufA* list)
{
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_entmod_dbhookW, list);
}

int CTqAPIImpl::ksx_setmousehook(int (*callback)(int, const double*, const double*), short mask)
{
    ResetZVERRNO();
    // The mask is limited by value, not by bits: 12 becomes 7, not 4, and -1 becomes 0. Set is
    // called on the class, so the hook belongs to no single document, and no drawing is needed to
    // install it.
    CKSXMouseReactor::Set(callback, std::clamp<int>(mask, 0, 7));
    return tqres::kOk;
}

int CTqAPIImpl::ksx_delmousehook()
{
    ResetZVERRNO();
    CKSXMouseReactor::Set(nullptr, 0);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_ismousehook()
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    // Zero means no callback is installed, but a callback set with mask 0 may look the same if
    // GetButton hands back that mask.
    return CKSXMouseReactor::GetHook() != nullptr ? CKSXMouseReactor::GetButton() : 0;
}

int CTqAPIImpl::ksx_setselecthookex(int (*procedure)(unsigned long*), void** previous)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    // The old procedure must be read before SetExHookProc replaces it, so that the caller can put
    // it back later. Without a drawing, previous is left untouched.
    if (previous != nullptr)
        *previous = reinterpret_cast<void*>(m_selectReactor.GetExHookProc());
    m_selectReactor.SetExHookProc(procedure);
    // The selection set kept for the former procedure is dropped, so the new one does not start
    // with it.
    m_selectReactor.SetExSelectionSet(nullptr);
    return tqres::kOk;
}

int CTqAPIImpl::ksx_delselecthookex()
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    m_selectReactor.SetExHookProc(nullptr);
    m_selectReactor.SetExSelectionSet(nullptr);
    // Sent after both resets, so an application that reacts to the notice already finds the hook
    // gone.
    ksxi_notify_short(kHooksNotifyExHookRemoved, 0);
    return tqres::kOk;
}
