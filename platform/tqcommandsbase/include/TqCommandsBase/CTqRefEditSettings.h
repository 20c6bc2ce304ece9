#pragma once
// Record of one in-place edit of a block or external reference: the block being
// edited, what happened to objects during the edit, the handle map of the objects
// brought in, the base translation and the lock state of the reference. The
// drawing's reference-edit history keeps these by value and copies them member-wise.

#include <Tq/CTqHistoryItem.h>

#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdDbHandle.h>

#include <map>
#include <set>

class CTqRefEditSettings : public CTqHistoryItem
{
public:
    using IdSet = std::set<OdDbObjectId>;

    bool IsXref() const { return m_isXref; }
    void SetXref(bool isXref) { m_isXref = isXref; }
    OdDbObjectId GetBlockId() const { return m_blockId; }
    void SetBlockId(const OdDbObjectId& id) { m_blockId = id; }
    OdDbObjectId GetXrefBlockId() const { return m_xrefBlockId; }
    void SetXrefBlockId(const OdDbObjectId& id) { m_xrefBlockId = id; }
    const OdGeMatrix3d& GetBaseTranslation() const { return m_baseTranslation; }
    void SetBaseTranslation(const OdGeMatrix3d& matrix) { m_baseTranslation = matrix; }
    bool IsXRefLocked() const { return m_locked; }
    void LockXRef(bool lock) { m_locked = lock; }

    // An object that joins the edit set; working objects are those the user added
    // during the edit rather than those brought in with the reference.
    void AppendObject(const OdDbObject* object, bool working)
    {
        if (!object)
            return;
        m_appended.insert(object->objectId());
        if (working)
            m_working.insert(object->objectId());
    }
    void RemoveObject(const OdDbObject* object)
    {
        if (!object)
            return;
        m_removed.insert(object->objectId());
        m_working.erase(object->objectId());
    }
    void ObjectModified(const OdDbObject* object)
    {
        if (object)
            m_modified.insert(object->objectId());
    }
    void ObjectErased(const OdDbObject* object, bool erased)
    {
        if (!object)
            return;
        if (erased)
        {
            m_erased.insert(object->objectId());
            m_unerased.erase(object->objectId());
        }
        else
        {
            m_unerased.insert(object->objectId());
            m_erased.erase(object->objectId());
        }
    }
    void ObjectUnAppended(const OdDbObject* object)
    {
        if (!object)
            return;
        m_unappended.insert(object->objectId());
        m_appended.erase(object->objectId());
    }
    void MapHandle(const OdDbHandle& source, const OdDbHandle& target)
    {
        m_handles[source] = target;
    }

    const IdSet& GetAppended() const { return m_appended; }
    const IdSet& GetWorking() const { return m_working; }
    const IdSet& GetRemoved() const { return m_removed; }
    const IdSet& GetModified() const { return m_modified; }
    const IdSet& GetErased() const { return m_erased; }
    const IdSet& GetUnerased() const { return m_unerased; }
    const IdSet& GetUnAppended() const { return m_unappended; }
    const IdSet& GetPickedObjects() const { return m_picked; }
    void SetPickedObjects(const IdSet& ids) { m_picked = ids; }
    const std::map<OdDbHandle, OdDbHandle>& GetHandleMap() const { return m_handles; }

private:
    OdDbObjectId m_blockId;
    OdDbObjectId m_xrefBlockId;
    std::map<OdDbHandle, OdDbHandle> m_handles;
    IdSet m_appended;
    IdSet m_working;
    IdSet m_removed;
    IdSet m_modified;
    IdSet m_erased;
    IdSet m_unerased;
    IdSet m_unappended;
    IdSet m_picked;
    OdGeMatrix3d m_baseTranslation;
    bool m_isXref = false;
    bool m_locked = false;
};
