#pragma once
// Extents of the entity kinds that the application's CTqDbExtension lists: the hook
// answers first, the library's own box when it does not (eNotImplementedYet). The
// hook may ask the library for its own extents of the same entity, so while it runs
// further requests on this thread get the library's box instead of recursing.

#include <OdDb/TqDbExtension.h>
#include <OdGe/OdGeExtents3d.h>

namespace oddbgeo
{

class HookReentryGuard
{
public:
    HookReentryGuard() { active() = true; }
    ~HookReentryGuard() { active() = false; }
    HookReentryGuard(const HookReentryGuard&) = delete;
    HookReentryGuard& operator=(const HookReentryGuard&) = delete;

    static bool& active()
    {
        thread_local bool inside = false;
        return inside;
    }
};

template <class EntityClass, class OwnExtents>
OdResult extentsThroughHook(const EntityClass* pEntity, OdGeExtents3d& extents, OwnExtents own)
{
    CTqDbExtension* pHook = GetTqDbExtension();
    if (pHook != nullptr && !HookReentryGuard::active())
    {
        OdResult res = eNotImplementedYet;
        {
            const HookReentryGuard guard;
            res = pHook->getGeomExtents(pEntity, extents);
        }
        if (res != eNotImplementedYet)
            return res;
    }
    return own(extents);
}

} // namespace oddbgeo
