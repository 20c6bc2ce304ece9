#pragma once
// Id record of one database object: its handle, the resident object (the database
// holds one reference to it), the owning database and state flags. Owned by the
// database; OdDbObjectId and result buffers carry a pointer to it.

#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdPlatform.h>

#include <cstdint>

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
    OdDbObject* object() const { return reinterpret_cast<OdDbObject*>(m_object & ~kFlagBits); }
    void setObject(OdDbObject* pObject)
    {
        m_object = reinterpret_cast<std::uintptr_t>(pObject) | (m_object & kFlagBits);
    }

    bool flag(Flags f) const { return (m_object & f) != 0; }
    void setFlag(Flags f, bool on) { m_object = on ? (m_object | f) : (m_object & ~std::uintptr_t(f)); }

private:
    // Objects are aligned to at least 8 bytes: the flags live in the low bits of the
    // object's address, so that a drawing's many records stay at 24 bytes.
    static constexpr std::uintptr_t kFlagBits = kErased | kNewObject;

    OdDbDatabase* m_pDb;
    OdDbHandle m_handle;
    std::uintptr_t m_object = 0;
};

static_assert(sizeof(OdDbStub) == 24, "a record is kept in 24 bytes");
