/*
 * Keeps one list of modules and passes each fired event to them in the order they were added. It
 * also hands out the performance data object that the whole process shares.
 */
#include <Tq/CTqModuleEvents.h>
#include <Tq/CTqPerformanceData.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<CTqModule*>& modules()
{
    static std::vector<CTqModule*> listed;
    return listed;
}
} // namespace

void CTqModuleEvents::AddModule(CTqModule* module)
{
    std::vector<CTqModule*>& listed = modules();
    // Null and repeated modules are ignored, so a module hears an event once however often it was
    // added.
    if (module != nullptr && std::find(listed.begin(), listed.end(), module) == listed.end())
        listed.push_back(module);
}

void CTqModuleEvents::RemoveModule(CTqModule* module)
{
    std::vector<CTqModule*>& listed = modules();
    listed.erase(std::remove(listed.begin(), listed.end(), module), listed.end());
}

void CTqModuleEvents::Fire_Event(int kind, const CTqModule::CTqEventData& data)
{
    // A module may unload itself while it is told: walk a copy, skip the removed.
    const std::vector<CTqModule*> snapshot = modules();
    for (CTqModule* module : snapshot)
    {
        // The list is read again before each call because an earlier module may have removed a
        // later one. A module added during the event is not in the copy and first hears the next
        // one.
        const std::vector<CTqModule*>& listed = modules();
        if (std::find(listed.begin(), listed.end(), module) != listed.end())
            module->OnEvent(kind, data);
    }
}

CTqPerformanceData* GetPerformanceData()
{
    static CTqPerformanceData data;
    return &data;
}
