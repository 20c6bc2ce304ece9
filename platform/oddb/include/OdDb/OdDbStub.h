#pragma once
// Id record of one database object: its handle, the resident object (the database
// holds one reference to it), the owning database and state flags. Owned by the
// database; OdDbObjectId and result buffers carry a pointer to it.

#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdPlatform.h>

class OdDbDatabase;
class OdDbObject;

class OdDbStub
{
public:
    enum Flags : OdUInt32
    {
        kErased = 0x1,
        kNewObject = 0x2
    };

    OdDbStub(OdDbDatabase* pDb, const OdDbHandle& handle) : m_pDb(pDb), m_handle(handle) {}

    OdDbDatabase* database() const { return m_pDb; }
    const OdDbHandle& handle() const { return m_handle; }
    OdDbObject* object() const { return m_pObject; }
    void setObject(OdDbObject* pObject) { m_pObject = pObject; }

    bool flag(Flags f) const { return (m_flags & f) != 0; }
    void setFlag(Flags f, bool on) { m_flags = on ? (m_flags | f) : (m_flags & ~OdUInt32(f)); }

private:
    OdDbDatabase* m_pDb;
    OdDbHandle m_handle;
    OdDbObject* m_pObject = nullptr;
    OdUInt32 m_flags = 0;
};
