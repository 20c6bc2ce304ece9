#include "api/KSXSelectReactor.h"

#include <Tq/CTqAPI.h>

#include <OdDb/OdDbObject.h>

namespace
{
constexpr int kSelectReactorOk = 5100;
constexpr int kSelectReactorNone = 5000;
constexpr int kSelectReactorFailed = -5001;
} // namespace

int CKSXSelectReactor::AddHook(Hook hook, const wchar_t* application)
{
    RemoveHook(hook);
    m_hooks.push_back(Entry{hook, CTqString(application != nullptr ? application : L"")});
    return kSelectReactorOk;
}

int CKSXSelectReactor::RemoveHook(Hook hook)
{
    for (auto entry = m_hooks.begin(); entry != m_hooks.end(); ++entry)
        if (entry->hook == hook && entry->application.empty())
        {
            m_hooks.erase(entry);
            return kSelectReactorOk;
        }
    return kSelectReactorNone;
}

int CKSXSelectReactor::CallHook(const OdDbObjectId& id)
{
    if (m_inCall)
        return kSelectReactorOk;
    if (id.isNull())
        return kSelectReactorFailed;
    struct Guard
    {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{m_inCall};
    m_inCall = true;

    unsigned long name[2] = {0, 0};
    CTqAPI::GetADSName(id, name);
    // A hook that registers or removes hooks while it runs must not break the walk.
    const std::list<Entry> hooks = m_hooks;
    int result = kSelectReactorOk;
    try
    {
        for (const Entry& entry : hooks)
        {
            if (!entry.application.empty())
            {
                OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
                if (object.isNull() || object->xData(OdString(entry.application)).isNull())
                    continue;
            }
            if (entry.hook == nullptr)
                return kSelectReactorFailed;
            if (entry.hook(name, nullptr) != kSelectReactorOk)
                result = kSelectReactorFailed;
        }
    }
    catch (...)
    {
        // An add-on's failure refuses the object; the selection goes on.
        return kSelectReactorFailed;
    }
    return result;
}
