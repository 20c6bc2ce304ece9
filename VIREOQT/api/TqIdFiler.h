#pragma once
// Collects the ids one object writes in its DWG output, to link the object's list
// cache with the caches of the objects it refers to. Made on the stack by the list
// cache for one pass over the object.

#include <OdDb/OdIdFiler.h>

class CTqKSXCache;
class OdDbObject;

class CTqIdFiler : public OdIdFiler
{
public:
    CTqIdFiler(const OdDbObject* object, CTqKSXCache* cache) : m_object(object), m_cache(cache) {}

    // Lives on the stack: not reference-counted.
    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    void wrSoftOwnershipId(const OdDbObjectId& id) override { add(id); }
    void wrHardOwnershipId(const OdDbObjectId& id) override { add(id); }
    void wrSoftPointerId(const OdDbObjectId& id) override { add(id); }
    void wrHardPointerId(const OdDbObjectId& id) override { add(id); }

    // Links the filed object's cache with that of the object id names; ids of no
    // object in memory are passed over. OdError 4 when either cache cannot be had.
    void add(const OdDbObjectId& id);

private:
    const OdDbObject* m_object;
    CTqKSXCache* m_cache;
};
