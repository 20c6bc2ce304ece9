/*
 * Keeps extents and typed cache items for database objects, keyed by the object's address. Both
 * maps sit in one state behind one mutex. Reset clears an object's extents and resets its items
 * but keeps the cache, while Remove also destroys it; both then make the object manager drop its
 * context for the object. Item resets and cache destruction run with the mutex free, because they
 * may come back into this code.
 */
#include <Tq/CTqObjectCache.h>

#include <Tq/CTqObjectCacheItem.h>
#include <Tq/CTqObjectManager.h>

#include <OdDb/OdDbObject.h>
#include <StandIn/Reset.h>

#include <atomic>
#include <map>
#include <mutex>

namespace
{
using ObjectCacheMap = std::map<const OdDbObject*, std::unique_ptr<CTqObjectCache>>;

struct ObjectCacheState
{
    std::mutex lock;
    std::map<const OdDbObject*, OdGeExtents3d> extents;
    ObjectCacheMap caches;
};

ObjectCacheState& objectCacheState()
{
    static ObjectCacheState s_state;
    return s_state;
}

// The value itself is not needed: initialising it registers the reset function while the program
// starts.
const bool s_objectCacheResetRegistered = standin::registerReset(
    []
    {
        // Declared outside the locked block so that the caches are destroyed after the mutex is
        // released. An item's destructor that came back here would otherwise lock the same mutex
        // twice.
        ObjectCacheMap caches;
        {
            const std::lock_guard<std::mutex> guard(objectCacheState().lock);
            objectCacheState().extents.clear();
            caches.swap(objectCacheState().caches);
        }
    });

} // namespace

int CTqObjectCacheItem::RegisterType()
{
    static std::atomic<int> s_lastType{0};
    // Type numbers start at 1, and the atomic increment gives each caller its own.
    return ++s_lastType;
}

CTqObjectCache::~CTqObjectCache() = default;

// The address is the key, so an entry must be removed before its object is freed, or a new object
// at the same address would inherit the extents.
void CTqObjectCache::SetExtents(const OdDbObject* object, const OdGeExtents3d& extents)
{
    const std::lock_guard<std::mutex> guard(objectCacheState().lock);
    objectCacheState().extents[object] = extents;
}

// On a miss the caller's extents are left untouched.
bool CTqObjectCache::GetExtents(const OdDbObject* object, OdGeExtents3d& extents)
{
    const std::lock_guard<std::mutex> guard(objectCacheState().lock);
    const auto it = objectCacheState().extents.find(object);
    if (it == objectCacheState().extents.end())
        return false;
    extents = it->second;
    return true;
}

namespace
{
// Forgets the object's extents, with one lock for them and the search for its cache
// (every object of a closing drawing comes through here): its cache, or null.
CTqObjectCache* objectCacheForget(const OdDbObject* object)
{
    const std::lock_guard<std::mutex> guard(objectCacheState().lock);
    objectCacheState().extents.erase(object);
    const auto it = objectCacheState().caches.find(object);
    // The map still owns the cache, so the pointer is good only until the cache is removed.
    return it == objectCacheState().caches.end() ? nullptr : it->second.get();
}

// The object manager's context holds boxes of the object as it was.
void objectManagerForget(const OdDbObject* object)
{
    CTqObjectManager* manager = CTqObjectManager::GetObjectManager();
    // The object is asked for its id, so it must still be usable when Reset or Remove is called.
    if (manager != nullptr && object != nullptr)
        manager->ResetObj(object, object->objectId(), -1, nullptr);
}
} // namespace

void CTqObjectCache::Reset(const OdDbObject* object)
{
    // Items are reset outside the lock: an item's reset asks for other objects' items.
    if (CTqObjectCache* cache = objectCacheForget(object))
        for (const std::unique_ptr<CTqObjectCacheItem>& item : cache->m_items)
            item->Reset(object);
    objectManagerForget(object);
}

void CTqObjectCache::Remove(const OdDbObject* object)
{
    CTqObjectCache* found = objectCacheForget(object);
    // The items are reset while the cache is still found: a reset may ask for it.
    if (found)
        for (const std::unique_ptr<CTqObjectCacheItem>& item : found->m_items)
            item->Reset(object);
    objectManagerForget(object);
    if (!found)
        return;
    // Takes the cache out of the map under the lock and destroys it on return, after the lock is
    // gone.
    std::unique_ptr<CTqObjectCache> cache;
    {
        const std::lock_guard<std::mutex> guard(objectCacheState().lock);
        // Searched again because the resets ran without the lock and may already have removed the
        // cache.
        const auto it = objectCacheState().caches.find(object);
        if (it == objectCacheState().caches.end())
            return;
        cache = std::move(it->second);
        objectCacheState().caches.erase(it);
    }
}

CTqObjectCache* CTqObjectCache::Get(const OdDbObject* object)
{
    if (object == nullptr)
        return nullptr;
    const std::lock_guard<std::mutex> guard(objectCacheState().lock);
    // Indexing adds an empty slot for a new object, which is filled just below. The returned cache
    // stays owned by the map.
    std::unique_ptr<CTqObjectCache>& cache = objectCacheState().caches[object];
    if (!cache)
        cache.reset(new CTqObjectCache());
    return cache.get();
}

CTqObjectCacheItem* CTqObjectCache::GetCacheItem(int type) const
{
    for (const std::unique_ptr<CTqObjectCacheItem>& item : m_items)
        if (item->GetType() == type)
            return item.get();
    return nullptr;
}

// Takes ownership of the item. The type is not checked for duplicates, and GetCacheItem returns
// the first match, so a second item of one type would not be found.
CTqObjectCacheItem* CTqObjectCache::AddCacheItem(CTqObjectCacheItem* item)
{
    if (item == nullptr)
        return nullptr;
    m_items.emplace_back(item);
    return item;
}
