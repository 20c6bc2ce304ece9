#include <Tq/CTqObjectCache.h>

#include <Tq/CTqObjectManager.h>

#include <OdDb/OdDbObject.h>
#include <StandIn/Reset.h>

#include <map>
#include <mutex>

namespace
{
struct ObjectCacheState
{
    std::mutex lock;
    std::map<const OdDbObject*, OdGeExtents3d> extents;
};

ObjectCacheState& objectCacheState()
{
    static ObjectCacheState s_state;
    return s_state;
}

const bool s_objectCacheResetRegistered = standin::registerReset(
    []
    {
        const std::lock_guard<std::mutex> guard(objectCacheState().lock);
        objectCacheState().extents.clear();
    });
} // namespace

void CTqObjectCache::SetExtents(const OdDbObject* object, const OdGeExtents3d& extents)
{
    const std::lock_guard<std::mutex> guard(objectCacheState().lock);
    objectCacheState().extents[object] = extents;
}

bool CTqObjectCache::GetExtents(const OdDbObject* object, OdGeExtents3d& extents)
{
    const std::lock_guard<std::mutex> guard(objectCacheState().lock);
    const auto it = objectCacheState().extents.find(object);
    if (it == objectCacheState().extents.end())
        return false;
    extents = it->second;
    return true;
}

void CTqObjectCache::Reset(const OdDbObject* object)
{
    {
        const std::lock_guard<std::mutex> guard(objectCacheState().lock);
        objectCacheState().extents.erase(object);
    }
    // The object manager's context holds boxes of the object as it was.
    CTqObjectManager* manager = CTqObjectManager::GetObjectManager();
    if (manager != nullptr && object != nullptr)
        manager->ResetObj(object, object->objectId(), -1, nullptr);
}
