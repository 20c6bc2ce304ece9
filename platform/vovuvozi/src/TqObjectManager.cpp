/*
 * Holds one context per database object id, created on first request and dropped on reset, with a
 * mutex around each access to the map. The manager built last is the one handed out globally.
 * Returned contexts stay owned by the manager, so a pointer is valid only until that id is reset
 * or the manager is destroyed.
 */
#include <Tq/CTqObjectManager.h>

namespace
{
CTqObjectManager* s_pObjectManager = nullptr;
} // namespace

CTqObjectManager::CTqObjectManager()
{
    s_pObjectManager = this;
}

CTqObjectManager::~CTqObjectManager()
{
    // An older manager must not clear the pointer once a newer one has replaced it.
    if (s_pObjectManager == this)
        s_pObjectManager = nullptr;
}

CTqObjectManager* CTqObjectManager::GetObjectManager()
{
    return s_pObjectManager;
}

CTqObjectCtx* CTqObjectManager::InsertObj(const OdDbObject*, const OdDbObjectId& id, void*,
                                          bool* pCreated)
{
    if (pCreated != nullptr)
        *pCreated = false;
    if (id.isNull())
        return nullptr;
    const std::lock_guard<std::mutex> guard(m_lock);
    // Indexing adds an empty slot for an id not seen before, and the check below tells that case
    // from an existing context.
    std::unique_ptr<CTqObjectCtx>& context = m_contexts[static_cast<OdDbStub*>(id)];
    if (!context)
    {
        context = std::make_unique<CTqObjectCtx>();
        if (pCreated != nullptr)
            *pCreated = true;
    }
    return context.get();
}

void CTqObjectManager::ResetObj(const OdDbObject*, const OdDbObjectId& id, int, int* pCount)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    // An id has at most one context, so the count is 0 or 1.
    const int dropped = int(m_contexts.erase(static_cast<OdDbStub*>(id)));
    if (pCount != nullptr)
        *pCount = dropped;
}

CTqObjectCtx* CTqObjectManager::FindObj(const OdDbObjectId& id) const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_contexts.find(static_cast<OdDbStub*>(id));
    return found == m_contexts.end() ? nullptr : found->second.get();
}
