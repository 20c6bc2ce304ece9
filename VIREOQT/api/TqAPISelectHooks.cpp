// Selection hooks for add-ons: register, remove, purge and ask for them.

#include "api/TqAPIImpl.h"

#include <Tq/TqResultCodes.h>

namespace
{
} // namespace

int CTqAPIImpl::ksx_setselecthookW(int (*hook)(const unsigned long*, const ksx_resbufW*),
                                   const wchar_t* application)
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    return m_selectReactor.AddHook(hook, application);
}

int CTqAPIImpl::ksx_delselecthook(int (*hook)(const unsigned long*, const ksx_resbufW*))
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    return m_selectReactor.RemoveHook(hook);
}

int CTqAPIImpl::ksx_purgeselecthooklist()
{
    ResetZVERRNO();
    if (GetTqDatabase() == nullptr)
        return tqres::kFailed;
    m_selectReactor.Purge();
    return tqres::kOk;
}

int CTqAPIImpl::ksx_isselecthook()
{
    ResetZVERRNO();
    return GetTqDatabase() != nullptr && m_selectReactor.HasHooks() ? tqres::kOk : tqres::kFailed;
}
