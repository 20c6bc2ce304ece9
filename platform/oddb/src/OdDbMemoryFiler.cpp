#include <OdDb/OdDbClassRegistry.h>
#include <OdDb/OdDbMemoryFiler.h>

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdMemoryStream.h>

#include <string>

ODDB_RXIMPL_DEFINE_MEMBERS(OdDbMemoryFiler, OdDbDwgFiler)

OdDbMemoryFiler::OdDbMemoryFiler() = default;

OdSmartPtr<OdDbMemoryFiler> OdDbMemoryFiler::createObject(OdDbDatabase* pDb, OdStreamBuf* pStream,
                                                          FilerType type)
{
    OdSmartPtr<OdDbMemoryFiler> filer(new OdRxObjectImpl<OdDbMemoryFiler>, kOdRxObjAttach);
    filer->setStream(pStream);
    filer->m_pDb = pDb;
    filer->m_type = type;
    return filer;
}

void OdDbMemoryFiler::setStream(OdStreamBuf* pStream)
{
    if (pStream)
        m_pStream = pStream;
    else
        m_pStream = OdMemoryStream::createNew();
}

void OdDbMemoryFiler::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    m_pStream->seek(offset, seekType);
}

OdUInt64 OdDbMemoryFiler::tell() const
{
    return m_pStream->tell();
}

template <class T> T OdDbMemoryFiler::rd()
{
    T value{};
    if (m_pStream->tell() + sizeof(T) > m_pStream->length())
        throw OdError(eEndOfFile);
    m_pStream->getBytes(&value, sizeof(T));
    return value;
}

template <class T> void OdDbMemoryFiler::wr(const T& value)
{
    m_pStream->putBytes(&value, sizeof(T));
}

bool OdDbMemoryFiler::rdBool()
{
    return rd<OdUInt8>() != 0;
}
OdInt8 OdDbMemoryFiler::rdInt8()
{
    return rd<OdInt8>();
}
OdUInt8 OdDbMemoryFiler::rdUInt8()
{
    return rd<OdUInt8>();
}
OdInt16 OdDbMemoryFiler::rdInt16()
{
    return rd<OdInt16>();
}
OdInt32 OdDbMemoryFiler::rdInt32()
{
    return rd<OdInt32>();
}
OdInt64 OdDbMemoryFiler::rdInt64()
{
    return rd<OdInt64>();
}
void* OdDbMemoryFiler::rdAddress()
{
    return rd<void*>();
}
double OdDbMemoryFiler::rdDouble()
{
    return rd<double>();
}

OdString OdDbMemoryFiler::rdString()
{
    const OdInt32 length = rdInt32();
    // Every character takes at least one byte.
    if (length < 0 || m_pStream->tell() + OdUInt64(length) > m_pStream->length())
        throw OdError(eEndOfFile);
    std::wstring text(size_t(length), L'\0');
    for (OdInt32 i = 0; i < length; ++i)
    {
        OdUInt32 code = 0;
        for (int shift = 0;; shift += 7)
        {
            const OdUInt8 byte = rd<OdUInt8>();
            if (shift > 28)
                throw OdError(eEndOfFile);
            code |= OdUInt32(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        text[size_t(i)] = OdChar(code);
    }
    return OdString(text.c_str(), length);
}

void OdDbMemoryFiler::rdBytes(void* buffer, OdUInt32 numBytes)
{
    if (m_pStream->tell() + numBytes > m_pStream->length())
        throw OdError(eEndOfFile);
    m_pStream->getBytes(buffer, numBytes);
}

OdDbHandle OdDbMemoryFiler::rdHandle()
{
    return OdDbHandle(rd<OdUInt64>());
}
OdDbObjectId OdDbMemoryFiler::rdSoftOwnershipId()
{
    return OdDbObjectId(static_cast<OdDbStub*>(rdAddress()));
}
OdDbObjectId OdDbMemoryFiler::rdHardOwnershipId()
{
    return rdSoftOwnershipId();
}
OdDbObjectId OdDbMemoryFiler::rdHardPointerId()
{
    return rdSoftOwnershipId();
}
OdDbObjectId OdDbMemoryFiler::rdSoftPointerId()
{
    return rdSoftOwnershipId();
}

OdGePoint2d OdDbMemoryFiler::rdPoint2d()
{
    const double x = rdDouble();
    return OdGePoint2d(x, rdDouble());
}

OdGePoint3d OdDbMemoryFiler::rdPoint3d()
{
    const double x = rdDouble();
    const double y = rdDouble();
    return OdGePoint3d(x, y, rdDouble());
}

OdGeVector2d OdDbMemoryFiler::rdVector2d()
{
    const double x = rdDouble();
    return OdGeVector2d(x, rdDouble());
}

OdGeVector3d OdDbMemoryFiler::rdVector3d()
{
    const double x = rdDouble();
    const double y = rdDouble();
    return OdGeVector3d(x, y, rdDouble());
}

OdGeScale3d OdDbMemoryFiler::rdScale3d()
{
    const double x = rdDouble();
    const double y = rdDouble();
    return OdGeScale3d(x, y, rdDouble());
}

void OdDbMemoryFiler::wrBool(bool value)
{
    wr<OdUInt8>(value ? 1 : 0);
}
void OdDbMemoryFiler::wrInt8(OdInt8 value)
{
    wr(value);
}
void OdDbMemoryFiler::wrUInt8(OdUInt8 value)
{
    wr(value);
}
void OdDbMemoryFiler::wrInt16(OdInt16 value)
{
    wr(value);
}
void OdDbMemoryFiler::wrInt32(OdInt32 value)
{
    wr(value);
}
void OdDbMemoryFiler::wrInt64(OdInt64 value)
{
    wr(value);
}
void OdDbMemoryFiler::wrAddress(const void* value)
{
    wr(value);
}
void OdDbMemoryFiler::wrDouble(double value)
{
    wr(value);
}

void OdDbMemoryFiler::wrString(const OdString& value)
{
    // Each character in 7-bit groups, low first: names and texts are mostly ASCII,
    // one byte a character instead of four, and any wide value comes back as it was.
    const OdInt32 length = value.getLength();
    wrInt32(length);
    if (length == 0)
        return;
    std::string bytes;
    bytes.reserve(size_t(length) + 8);
    const OdChar* text = value.c_str();
    for (OdInt32 i = 0; i < length; ++i)
    {
        OdUInt32 code = OdUInt32(text[i]);
        while (code >= 0x80)
        {
            bytes.push_back(char(code | 0x80));
            code >>= 7;
        }
        bytes.push_back(char(code));
    }
    m_pStream->putBytes(bytes.data(), OdUInt32(bytes.size()));
}

void OdDbMemoryFiler::wrBytes(const void* buffer, OdUInt32 numBytes)
{
    m_pStream->putBytes(buffer, numBytes);
}

void OdDbMemoryFiler::wrHandle(const OdDbHandle& value)
{
    wr<OdUInt64>(OdUInt64(value));
}
void OdDbMemoryFiler::wrSoftOwnershipId(const OdDbObjectId& value)
{
    wrAddress(static_cast<OdDbStub*>(value));
}
void OdDbMemoryFiler::wrHardOwnershipId(const OdDbObjectId& value)
{
    wrSoftOwnershipId(value);
}
void OdDbMemoryFiler::wrHardPointerId(const OdDbObjectId& value)
{
    wrSoftOwnershipId(value);
}
void OdDbMemoryFiler::wrSoftPointerId(const OdDbObjectId& value)
{
    wrSoftOwnershipId(value);
}

void OdDbMemoryFiler::wrPoint2d(const OdGePoint2d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
}

void OdDbMemoryFiler::wrPoint3d(const OdGePoint3d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
    wrDouble(value.z);
}

void OdDbMemoryFiler::wrVector2d(const OdGeVector2d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
}

void OdDbMemoryFiler::wrVector3d(const OdGeVector3d& value)
{
    wrDouble(value.x);
    wrDouble(value.y);
    wrDouble(value.z);
}

void OdDbMemoryFiler::wrScale3d(const OdGeScale3d& value)
{
    wrDouble(value.sx);
    wrDouble(value.sy);
    wrDouble(value.sz);
}
