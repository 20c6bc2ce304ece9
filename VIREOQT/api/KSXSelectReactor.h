#pragma once
// The selection hooks add-ons register on one API object: called for every object an
// add-on adds to a named set, each may refuse it. The API object owns the reactor;
// ksx_ssadd calls it. A hook that adds objects itself does not run the hooks again.

#include <Tq/CTqString.h>
#include <Tq/ksx_resbuf.h>

#include <OdDb/OdDbObjectId.h>

#include <list>

class CKSXSelectReactor
{
public:
    using Hook = int (*)(const unsigned long* name, const ksx_resbufW* unused);

    // A hook without an application is registered once, moved to the end when added
    // again; one with an application name is added every time. 5100.
    int AddHook(Hook hook, const wchar_t* application);
    // Takes out the first hook of that callback registered without an application:
    // 5100, or 5000 when there is none.
    int RemoveHook(Hook hook);
    void Purge() { m_hooks.clear(); }
    bool HasHooks() const { return !m_hooks.empty(); }

    // Runs the hooks in registration order for the object: 5100 when every hook
    // answered 5100, else -5001 (the remaining hooks still run). A hook with an
    // application only sees objects carrying that application's extended data. A
    // null id gives -5001; a call from inside a hook gives 5100 at once.
    int CallHook(const OdDbObjectId& id);

private:
    struct Entry
    {
        Hook hook;
        CTqString application;
    };
    std::list<Entry> m_hooks;
    bool m_inCall = false;
};
