#pragma once
// One typed entry of the kernel's per-object cache: data a part of the program derives
// from one drawing object and keeps until the object changes. The object's cache owns
// its items and deletes them when the object goes; the part that defines an item type
// registers the type number once.

#include <Tq/TqExport.h>

class OdDbObject;

class VOVUVOZI_EXPORT CTqObjectCacheItem
{
public:
    virtual ~CTqObjectCacheItem() = default;
    virtual int GetType() const = 0;
    // Forgets what the item derived; object is null when the reset cascades from
    // another object's item.
    virtual int Reset(const OdDbObject* object) = 0;

    // A new type number, unique in the process.
    static int RegisterType();
};
