#include "api/TqKSXCache.h"

#include "api/KsxResBufInternal.h"
#include "api/TqIdFiler.h"
#include "api/TqObjectLists.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqObjectCache.h>

#include <OdDb/OdDbObject.h>
#include <OdRoot/OdError.h>

int CTqKSXCache::s_Count = 0;

namespace
{
// Every live cache, so that an API object going away can take back the lists it made.
std::set<CTqKSXCache*>& ksxCacheLiveSet()
{
    static std::set<CTqKSXCache*> s_live;
    return s_live;
}
} // namespace

CTqKSXCache::CTqKSXCache()
{
    ++s_Count;
    ksxCacheLiveSet().insert(this);
}

CTqKSXCache::~CTqKSXCache()
{
    // Lists are not released here: the API object that made them may be gone.
    for (CTqKSXCache* referred : m_references)
        referred->m_dependents.erase(this);
    for (CTqKSXCache* dependent : m_dependents)
        dependent->m_references.erase(this);
    ksxCacheLiveSet().erase(this);
    --s_Count;
}

CTqKSXCache* CTqKSXCache::Create()
{
    return s_Count >= kMaxCount ? nullptr : new CTqKSXCache();
}

int CTqKSXCache::Type()
{
    static const int s_type = CTqObjectCacheItem::RegisterType();
    return s_type;
}

void CTqKSXCache::ForgetApi(const CTqAPIImpl* api)
{
    const std::set<CTqKSXCache*> live = ksxCacheLiveSet();
    for (CTqKSXCache* cache : live)
        if (ksxCacheLiveSet().count(cache) != 0 && cache->m_api == api)
            cache->Reset(nullptr);
}

void CTqKSXCache::ReleaseLists()
{
    if (m_api == nullptr)
        return;
    for (ksx_resbufW** slot : {&m_entget, &m_entgetWithDefaults})
    {
        if (*slot == nullptr)
            continue;
        ksxi_releaseW(*slot);
        m_api->ksxi_resbuf_freeW(ksxi_node(*slot));
        *slot = nullptr;
    }
    m_api = nullptr;
}

int CTqKSXCache::Reset(const OdDbObject*)
{
    ReleaseLists();
    RemoveReferences();
    return 0;
}

void CTqKSXCache::RemoveReferences()
{
    for (CTqKSXCache* referred : m_references)
        referred->m_dependents.erase(this);
    m_references.clear();
    // Emptied before the walk, so a cycle of references ends here.
    std::set<CTqKSXCache*> dependents;
    dependents.swap(m_dependents);
    for (CTqKSXCache* dependent : dependents)
    {
        dependent->m_references.erase(this);
        dependent->Reset(nullptr);
    }
}

ksx_resbufW* CTqKSXCache::GetEntget() const
{
    if (m_api == nullptr || m_entget == nullptr)
        return nullptr;
    ksx_resbufW* copy = nullptr;
    return m_api->ksx_copyresbufW(m_entget, &copy) == 5100 ? copy : nullptr;
}

bool CTqKSXCache::Store(const OdDbObject* object, ksx_resbufW*& slot, ksx_resbufW* list,
                        CTqAPIImpl* api)
{
    if (api == nullptr)
        return true;
    if (m_api != nullptr && m_api != api)
        ReleaseLists();
    m_api = api;
    if (!CreateReferences(object))
        return false;
    if (slot != nullptr)
    {
        ksxi_releaseW(slot);
        api->ksxi_resbuf_freeW(ksxi_node(slot));
    }
    slot = list;
    ksxi_addrefW(list);
    return true;
}

bool CTqKSXCache::SetEntget(const OdDbObject* object, ksx_resbufW* list, CTqAPIImpl* api)
{
    return Store(object, m_entget, list, api);
}

bool CTqKSXCache::SetEntgetWithDefaults(const OdDbObject* object, ksx_resbufW* list,
                                        CTqAPIImpl* api)
{
    return Store(object, m_entgetWithDefaults, list, api);
}

bool CTqKSXCache::CreateReferences(const OdDbObject* object)
{
    if (object == nullptr)
        return false;
    CTqIdFiler filer(object, this);
    try
    {
        object->dwgOutFields(&filer);
    }
    catch (const OdError&)
    {
        return false;
    }
    return true;
}

void CTqKSXCache::AddReference(CTqKSXCache* referred)
{
    if (referred == nullptr || referred == this)
        return;
    referred->m_dependents.insert(this);
    m_references.insert(referred);
}

template <> CTqKSXCache* fxCreateCache<CTqKSXCache>(const OdDbObject* object)
{
    if (object == nullptr || !object->isDBRO())
        return nullptr;
    CTqObjectCache* cache = CTqObjectCache::Get(object);
    if (cache == nullptr)
        return nullptr;
    if (CTqObjectCacheItem* item = cache->GetCacheItem(CTqKSXCache::Type()))
        return static_cast<CTqKSXCache*>(item);
    return static_cast<CTqKSXCache*>(cache->AddCacheItem(CTqKSXCache::Create()));
}
