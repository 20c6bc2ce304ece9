#pragma once
// The kernel's per-entity geometry cache of the process. The services object makes
// the one manager when the CAD library starts and destroys it at the stop; while it
// lives, GetObjectManager() answers it. Each cached entity has one context
// (CTqObjectCtx) keyed by its object id; the database hook's extents requests fill
// and read it through a local transactor (TqLocalTransactor.h).

#include <Tq/CTqObjectCtx.h>
#include <Tq/TqExport.h>

#include <OdDb/OdDbObjectId.h>

#include <map>
#include <memory>
#include <mutex>

class OdDbObject;

class VOVUVOZI_EXPORT CTqObjectManager
{
public:
    CTqObjectManager();
    ~CTqObjectManager();
    CTqObjectManager(const CTqObjectManager&) = delete;
    CTqObjectManager& operator=(const CTqObjectManager&) = delete;

    // The live manager, or null before one is made and after it is gone.
    static CTqObjectManager* GetObjectManager();

    // The entity's context, made when it has none (pCreated then true); null for an
    // entity without an id.
    CTqObjectCtx* InsertObj(const OdDbObject* pObject, const OdDbObjectId& id, void* pReserved,
                            bool* pCreated);
    // Drops the entity's context; pCount receives how many were dropped (0 or 1).
    void ResetObj(const OdDbObject* pObject, const OdDbObjectId& id, int flags, int* pCount);
    // The context kept for the id, or null.
    CTqObjectCtx* FindObj(const OdDbObjectId& id) const;

private:
    mutable std::mutex m_lock;
    std::map<OdDbStub*, std::unique_ptr<CTqObjectCtx>> m_contexts;
};
