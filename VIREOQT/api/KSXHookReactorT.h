#pragma once
// A list of add-on hooks of one kind in registration order, each with the name of the
// application that registered it: the base of the database and selection reactors of
// an API object, which own their lists. The reactors' CallHook runs the hooks for one
// object; a hook with an application name only sees objects carrying its extended data.

#include <Tq/CTqAPI.h>
#include <Tq/CTqString.h>

#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>

#include <list>

// One hook: the callback and the application that registered it (empty when none).
template <class F> struct HOOKT
{
    F callback;
    CTqString application;
};

// The call of one hook with the entity name; each hook kind has its own overload.
inline int KsxInvokeHook(int (*hook)(const unsigned long*), const unsigned long* name)
{
    return hook(name);
}
inline int KsxInvokeHook(int (*hook)(const unsigned long*, const ksx_resbufW*), const unsigned long* name)
{
    return hook(name, nullptr);
}

template <class F> class CKSXHookReactorT
{
public:
    virtual ~CKSXHookReactorT() = default;

    // Appends the hook; the same callback registered without an application moves to
    // the end instead of running twice. 5100.
    int AddHook(F hook, const wchar_t* application = nullptr)
    {
        RemoveHook(hook);
        m_hooks.push_back(HOOKT<F>{hook, CTqString(application != nullptr ? application : L"")});
        return 5100;
    }
    // Takes out the first hook of that callback registered without an application:
    // 5100, or 5000 when there is none (hooks with an application only go by Purge).
    int RemoveHook(F hook)
    {
        for (auto entry = m_hooks.begin(); entry != m_hooks.end(); ++entry)
            if (entry->callback == hook && entry->application.empty())
            {
                m_hooks.erase(entry);
                return 5100;
            }
        return 5000;
    }
    void Purge() { m_hooks.clear(); }
    // Takes out every hook whose callback the test names, application name or not
    // (the hooks of an add-on whose library goes away).
    template <class Test> void RemoveHooksIf(Test test)
    {
        m_hooks.remove_if([&](const HOOKT<F>& entry) { return test(reinterpret_cast<const void*>(entry.callback)); });
    }
    bool HasHooks() const { return !m_hooks.empty(); }
    const std::list<HOOKT<F>>& GetHooks() const { return m_hooks; }

    // Runs every hook in registration order with the object's entity name: 5100 when
    // each answered 5100, else -5001 (the others still run). A null id, a null
    // callback (which ends the walk) and an error of the CAD library give -5001.
    int CallHook(const OdDbObjectId& id)
    {
        if (id.isNull())
            return -5001;
        unsigned long name[2] = {0, 0};
        CTqAPI::GetADSName(id, name);
        // A hook that registers or removes hooks while it runs must not break the walk.
        const std::list<HOOKT<F>> hooks = m_hooks;
        int result = 5100;
        try
        {
            for (const HOOKT<F>& entry : hooks)
            {
                if (!entry.application.empty())
                {
                    OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
                    if (object.isNull() || object->xData(OdString(entry.application)).isNull())
                        continue;
                }
                if (entry.callback == nullptr)
                    return -5001;
                if (KsxInvokeHook(entry.callback, name) != 5100)
                    result = -5001;
            }
        }
        catch (...)
        {
            // Hooks run from drawing events; an add-on's failure must not leave them.
            return -5001;
        }
        return result;
    }

protected:
    std::list<HOOKT<F>> m_hooks;
};
