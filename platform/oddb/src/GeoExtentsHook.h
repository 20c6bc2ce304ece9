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

// The library asks for the ordinary box (first flag off) and lets the hook use and
// fill its caches (second flag on), with the flags each overload takes. Block
// references fall back on the library's own box: their inserts are drawn by the
// render walk, not through the drawable.
#define ODDBGEO_ASK_HOOK(EntityClass, ...)                                                         \
    inline OdResult askExtentsHook(CTqDbExtension* pHook, const EntityClass* p, OdGeExtents3d& e)  \
    {                                                                                              \
        return pHook->getGeomExtents(p, e __VA_OPT__(, ) __VA_ARGS__);                             \
    }
ODDBGEO_ASK_HOOK(OdDbLine)
ODDBGEO_ASK_HOOK(OdDbXline, false)
ODDBGEO_ASK_HOOK(OdDbRay, false)
ODDBGEO_ASK_HOOK(OdDbArc, false, true)
ODDBGEO_ASK_HOOK(OdDbCircle, true)
ODDBGEO_ASK_HOOK(OdDbEllipse, false, true)
ODDBGEO_ASK_HOOK(OdDbPolyline, true)
ODDBGEO_ASK_HOOK(OdDb2dPolyline, true)
ODDBGEO_ASK_HOOK(OdDb3dPolyline, true)
ODDBGEO_ASK_HOOK(OdDbSpline, false, true)
ODDBGEO_ASK_HOOK(OdDbBlockReference, true, true)
#undef ODDBGEO_ASK_HOOK

template <class EntityClass, class OwnExtents>
OdResult extentsThroughHook(const EntityClass* pEntity, OdGeExtents3d& extents, OwnExtents own)
{
    CTqDbExtension* pHook = GetTqDbExtension();
    if (pHook != nullptr && !HookReentryGuard::active())
    {
        OdResult res = eNotImplementedYet;
        {
            const HookReentryGuard guard;
            res = askExtentsHook(pHook, pEntity, extents);
        }
        if (res != eNotImplementedYet)
            return res;
    }
    return own(extents);
}

} // namespace oddbgeo
