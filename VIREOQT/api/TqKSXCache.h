#pragma once
// The object-list cache of one drawing object: the object's list as entget made it,
// with and without default values, and the links to the caches of the objects it
// refers to and that refer to it, so that a change to one object drops the lists of
// every object whose data name it. An item of the kernel's per-object cache, which
// owns it; the object-list operations make and fill it.

#include <Tq/CTqObjectCacheItem.h>

#include <set>

class CTqAPIImpl;
class OdDbObject;
struct ksx_resbufW;

class CTqKSXCache : public CTqObjectCacheItem
{
public:
    // How many caches may live at once; past it objects go uncached.
    static constexpr int kMaxCount = 1024;

    // A new cache, or null while kMaxCount of them live.
    static CTqKSXCache* Create();
    // The type number of these items in the kernel's per-object cache.
    static int Type();
    static int LiveCount() { return s_Count; }
    // Drops every cache whose lists api made: the lists go back through it before it dies.
    static void ForgetApi(const CTqAPIImpl* api);

    ~CTqKSXCache() override;
    int GetType() const override { return Type(); }
    // Releases both lists and resets, in turn, every cache that refers to this one.
    int Reset(const OdDbObject* object) override;

    // A copy of the entget list made by the cache's API object; null without either.
    ksx_resbufW* GetEntget() const;
    // The with-defaults list itself.
    ksx_resbufW* GetEntgetWithDefaults() const { return m_entgetWithDefaults; }
    // Records the object's references and stores the list, holding its items. A null
    // api stores nothing. False, with nothing stored, when the references cannot be had.
    bool SetEntget(const OdDbObject* object, ksx_resbufW* list, CTqAPIImpl* api);
    bool SetEntgetWithDefaults(const OdDbObject* object, ksx_resbufW* list, CTqAPIImpl* api);
    // Links this cache with the caches of the objects the object's data refer to; false
    // when one of those caches cannot be had.
    bool CreateReferences(const OdDbObject* object);
    // This cache refers to referred.
    void AddReference(CTqKSXCache* referred);

    const std::set<CTqKSXCache*>& Dependents() const { return m_dependents; }
    const std::set<CTqKSXCache*>& References() const { return m_references; }

private:
    CTqKSXCache();
    bool Store(const OdDbObject* object, ksx_resbufW*& slot, ksx_resbufW* list, CTqAPIImpl* api);
    void ReleaseLists();
    void RemoveReferences();

    ksx_resbufW* m_entget = nullptr;
    ksx_resbufW* m_entgetWithDefaults = nullptr;
    CTqAPIImpl* m_api = nullptr;
    std::set<CTqKSXCache*> m_dependents;
    std::set<CTqKSXCache*> m_references;

    static int s_Count;
};

// The object's list cache: found or added in the kernel's per-object cache; null for
// an object outside a drawing, and while kMaxCount caches live.
template <class Item> Item* fxCreateCache(const OdDbObject* object);
template <> CTqKSXCache* fxCreateCache<CTqKSXCache>(const OdDbObject* object);
