#pragma once
// The kernel's per-object cache of derived data: the geometric extents the kernel
// computed for an object and the typed items other parts add, kept by the object's
// address. Process-wide; the program's database hook resets an object's entry when
// the object changes and removes it when the object goes.

#include <Tq/TqExport.h>

#include <OdGe/OdGeExtents3d.h>

#include <memory>
#include <vector>

class CTqObjectCacheItem;
class OdDbObject;

class VOVUVOZI_EXPORT CTqObjectCache
{
public:
    static void SetExtents(const OdDbObject* object, const OdGeExtents3d& extents);
    // False (extents untouched) when nothing is kept for the object.
    static bool GetExtents(const OdDbObject* object, OdGeExtents3d& extents);
    // Forgets everything kept for the object; its items are reset, not removed.
    static void Reset(const OdDbObject* object);
    // Resets and deletes the object's items and forgets the object: it is going away.
    static void Remove(const OdDbObject* object);

    // The object's cache, made on first request; null for a null object.
    static CTqObjectCache* Get(const OdDbObject* object);
    // The item of that type, or null.
    CTqObjectCacheItem* GetCacheItem(int type) const;
    // Takes the item over and returns it; a null item gives null.
    CTqObjectCacheItem* AddCacheItem(CTqObjectCacheItem* item);

    ~CTqObjectCache();

private:
    CTqObjectCache() = default;

    std::vector<std::unique_ptr<CTqObjectCacheItem>> m_items;
};
