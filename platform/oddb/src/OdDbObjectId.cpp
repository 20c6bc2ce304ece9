#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdDbStub.h>
#include <OdRoot/OdError.h>

const OdDbObjectId OdDbObjectId::kNull;

bool OdDbObjectId::isValid() const
{
    return m_pStub && m_pStub->object() != nullptr;
}

bool OdDbObjectId::isErased() const
{
    return m_pStub && m_pStub->flag(OdDbStub::kErased);
}

OdDbDatabase* OdDbObjectId::database() const
{
    return m_pStub ? m_pStub->database() : nullptr;
}

OdDbHandle OdDbObjectId::getHandle() const
{
    return m_pStub ? m_pStub->handle() : OdDbHandle();
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const
{
    return getHandle() < other.getHandle();
}

OdSmartPtr<OdDbObject> OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const
{
    if (!m_pStub || !m_pStub->object())
        return OdSmartPtr<OdDbObject>();
    if (isErased() && !openErased)
        return OdSmartPtr<OdDbObject>();
    OdDbObject* obj = m_pStub->object();
    if (obj->openMode() == OdDb::kNotOpen)
        obj->setOpenModeInternal(mode);
    else if (mode == OdDb::kForWrite)
        obj->setOpenModeInternal(OdDb::kForWrite);
    return OdSmartPtr<OdDbObject>(obj);
}

OdSmartPtr<OdDbObject> OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const
{
    if (!m_pStub || !m_pStub->object())
        throw OdError(eNullObjectId);
    if (isErased() && !openErased)
        throw OdError(eWasErased);
    return openObject(mode, openErased);
}
