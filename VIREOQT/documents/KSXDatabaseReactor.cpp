#include "documents/KSXDatabaseReactor.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kDatabaseReactorOk = 5100;
constexpr int kDatabaseReactorFailed = -5001;
} // namespace

void CKSXDatabaseReactor::AddHook(Hook hook)
{
    if (hook != nullptr && std::find(m_hooks.begin(), m_hooks.end(), hook) == m_hooks.end())
        m_hooks.push_back(hook);
}

void CKSXDatabaseReactor::RemoveHook(Hook hook)
{
    m_hooks.remove(hook);
}

int CKSXDatabaseReactor::CallHook(int mode, const OdDbObjectId& object)
{
    struct Reset
    {
        CKSXDatabaseReactor& reactor;
        ~Reset()
        {
            reactor.m_mode = kNone;
            reactor.m_object = OdDbObjectId::kNull;
        }
    } reset{*this};
    m_mode = mode;
    m_object = object;
    const auto word = reinterpret_cast<std::uintptr_t>(static_cast<OdDbStub*>(object));
    const unsigned long name[2] = {static_cast<unsigned long>(word), 0UL};
    // A hook that removes hooks while it runs must not break the walk.
    const std::list<Hook> hooks = m_hooks;
    int result = kDatabaseReactorOk;
    for (Hook hook : hooks)
    {
        try
        {
            if (hook(name) != kDatabaseReactorOk)
                result = kDatabaseReactorFailed;
        }
        catch (...)
        {
            // An add-on's failure stays with the add-on; the drawing event goes on.
            result = kDatabaseReactorFailed;
        }
    }
    return result;
}
