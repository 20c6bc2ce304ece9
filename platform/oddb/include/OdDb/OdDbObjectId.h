#pragma once
// Value that names a database object: a pointer to its id record (OdDbStub).
// Copied freely by every caller; result buffers store the stub pointer itself.
// Typed ids (hard/soft pointer, hard/soft ownership) only label the reference kind.

#include <OdDb/OdDbEnums.h>
#include <OdRoot/OdArray.h>
#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdSmartPtr.h>

class OdDbDatabase;
class OdDbObject;
class OdDbStub;

class OdDbObjectId
{
public:
    OdDbObjectId() = default;
    OdDbObjectId(OdDbStub* pStub) : m_pStub(pStub) {}

    static const OdDbObjectId kNull;

    bool isNull() const { return m_pStub == nullptr; }
    void setNull() { m_pStub = nullptr; }
    // Not null and naming an object that exists (resident) in its database.
    bool isValid() const;
    bool isErased() const;
    OdDbDatabase* database() const;
    OdDbHandle getHandle() const;

    // Null for an erased object unless openErased, and when there is no object.
    OdSmartPtr<OdDbObject> openObject(OdDb::OpenMode mode = OdDb::kForRead,
                                      bool openErased = false) const;
    // Raises eNullObjectId for a null id or missing object, eWasErased for an erased one.
    OdSmartPtr<OdDbObject> safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead,
                                          bool openErased = false) const;

    operator OdDbStub*() const { return m_pStub; }
    bool operator!() const { return isNull(); }
    bool operator==(const OdDbObjectId& other) const { return m_pStub == other.m_pStub; }
    bool operator!=(const OdDbObjectId& other) const { return m_pStub != other.m_pStub; }
    // Ordered by handle (null first).
    bool operator<(const OdDbObjectId& other) const;

protected:
    OdDbStub* m_pStub = nullptr;
};

class OdDbHardOwnershipId : public OdDbObjectId
{
public:
    OdDbHardOwnershipId() = default;
    OdDbHardOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
    OdDbHardOwnershipId(OdDbStub* pStub) : OdDbObjectId(pStub) {}
};

class OdDbSoftOwnershipId : public OdDbObjectId
{
public:
    OdDbSoftOwnershipId() = default;
    OdDbSoftOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
    OdDbSoftOwnershipId(OdDbStub* pStub) : OdDbObjectId(pStub) {}
};

class OdDbHardPointerId : public OdDbObjectId
{
public:
    OdDbHardPointerId() = default;
    OdDbHardPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
    OdDbHardPointerId(OdDbStub* pStub) : OdDbObjectId(pStub) {}
};

class OdDbSoftPointerId : public OdDbObjectId
{
public:
    OdDbSoftPointerId() = default;
    OdDbSoftPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
    OdDbSoftPointerId(OdDbStub* pStub) : OdDbObjectId(pStub) {}
};

using OdDbObjectIdArray = OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>>;
