/*
 * Keeps a sparse map from object id to flag bits, in which an id without an entry reads as 0.
 */
#include <TqRenderBase/CTqGsModelImpl.h>

#include <Tq/CTqDatabase.h>

#include <OdDb/OdDbObject.h>

void CTqGsModelImpl::SetEntityFlags(const std::vector<OdDbObjectId>& ids, unsigned set,
                                    unsigned clear)
{
    for (const OdDbObjectId& id : ids)
    {
        // Clear wins over set: flags 1 with set 6 and clear 2 give (1 | 6) & ~2 = 5. A result of 0
        // erases the entry.
        const unsigned flags = (GetEntityFlags(id) | set) & ~clear;
        if (flags == 0)
            m_flags.erase(id);
        else
            m_flags[id] = flags;
    }
}

void CTqGsModelImpl::SetEntityState(const OdDbObject* object, unsigned set, unsigned clear)
{
    if (object == nullptr)
        return;
    SetEntityFlags({object->objectId()}, set, clear);
    onModified(object, nullptr, nullptr);
}

unsigned CTqGsModelImpl::GetEntityFlags(const OdDbObjectId& id) const
{
    const auto found = m_flags.find(id);
    return found != m_flags.end() ? found->second : 0;
}

void CTqGsModelImpl::ReleaseDatabase(OdDbDatabase* database)
{
    // Releasing another database keeps the flags, but the shown mark drops either way.
    if (database != nullptr && database == static_cast<OdDbDatabase*>(m_database))
        m_flags.clear();
    m_shown = false;
}

CTqGsModelImpl* CreateModel(CTqDatabase* database)
{
    return new CTqGsModelImpl(database);
}
