#include <OdRoot/OdInitialize.h>

#include <OdRoot/OdInitHooks.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxSystemServices.h>

#include "RxInternals.h"

#include <StandIn/Reset.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
struct RootState
{
    OdRxSystemServicesPtr services;
    bool initialized = false;
    std::vector<std::pair<OdrxInitHookFn, OdrxInitHookFn>> hooks;
    // How many hooks odInitialize started; a library loaded later (pulled in by a
    // module) was never started, so its stop must not run either.
    std::size_t started = 0;
};

RootState& initializeState()
{
    static RootState s_state;
    return s_state;
}

OdRxDictionary* registry()
{
    static OdRxDictionaryPtr s_registry = odrxCreateRxDictionary();
    return s_registry.get();
}

// Returns the library to its state before any start: stops it when running, drops
// modules, libraries and reactors left by a test.
void resetRoot()
{
    if (initializeState().initialized)
        odUninitialize();
    odroot::internal::resetLinker();
    odroot::internal::clearOverrules();
}

const bool s_initializeResetRegistered = standin::registerReset(&resetRoot);
} // namespace

void odrxAddInitHook(OdrxInitHookFn init, OdrxInitHookFn uninit)
{
    auto& hooks = initializeState().hooks;
    const auto hook = std::make_pair(init, uninit);
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
}

OdRxDictionaryPtr odrxSysRegistry()
{
    return OdRxDictionaryPtr(registry());
}

void odInitialize(OdRxSystemServices* pSystemServices)
{
    RootState& root = initializeState();
    root.services = pSystemServices;
    if (root.initialized)
        return;
    root.initialized = true;
    odroot::internal::registerRootClasses();
    registry()->putAt(OdString(L"ClassDictionary"), odrxClassDictionary());
    registry()->putAt(OdString(L"ODDB_SYSVARDICT"),
                      odroot::internal::createCaseInsensitiveDictionary().get());
    const auto hooks = root.hooks;
    root.started = hooks.size();
    for (const auto& hook : hooks)
    {
        if (hook.first)
            hook.first();
    }
}

void odUninitialize()
{
    RootState& root = initializeState();
    if (!root.initialized)
        return;
    odroot::internal::unloadAllModules();
    const std::vector hooks(root.hooks.begin(),
                            root.hooks.begin() + std::min(root.started, root.hooks.size()));
    root.started = 0;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
    {
        if (it->second)
            it->second();
    }
    odroot::internal::clearOverrules();
    odroot::internal::unregisterRootClasses();
    while (registry()->numEntries() > 0)
    {
        OdRxDictionaryIteratorPtr it = registry()->newIterator();
        registry()->remove(it->getKey());
    }
    root.initialized = false;
    root.services.release();
}

OdRxSystemServices* odSystemServices()
{
    return initializeState().services.get();
}
