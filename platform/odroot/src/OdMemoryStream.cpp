#include <OdRoot/OdMemoryStream.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "StreamPosition.h"

#include <cstring>

OdSmartPtr<OdMemoryStream> OdMemoryStream::createNew(OdUInt32 pageDataSize)
{
    OdSmartPtr<OdMemoryStream> stream = OdRxObjectImpl<OdMemoryStream>::createObject();
    stream->m_data.reserve(pageDataSize);
    return stream;
}

bool OdMemoryStream::isEof()
{
    return m_pos >= m_data.size();
}

OdUInt64 OdMemoryStream::tell()
{
    return m_pos;
}

OdUInt64 OdMemoryStream::length()
{
    return m_data.size();
}

OdUInt64 OdMemoryStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    m_pos = odroot::internal::seekTarget(offset, seekType, m_pos, m_data.size());
    return m_pos;
}

OdUInt8 OdMemoryStream::getByte()
{
    if (m_pos >= m_data.size())
        throw OdError(eEndOfFile);
    return m_data[m_pos++];
}

void OdMemoryStream::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (m_pos + numBytes > m_data.size())
        throw OdError(eEndOfFile);
    if (numBytes)
        std::memcpy(buffer, m_data.data() + m_pos, numBytes);
    m_pos += numBytes;
}

void OdMemoryStream::putByte(OdUInt8 value)
{
    putBytes(&value, 1);
}

void OdMemoryStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
    // Writers append: the bytes go straight to the end, without first filling the
    // new room with zeros.
    if (m_pos == m_data.size() && numBytes)
    {
        const OdUInt8* bytes = static_cast<const OdUInt8*>(buffer);
        m_data.insert(m_data.end(), bytes, bytes + numBytes);
        m_pos += numBytes;
        return;
    }
    if (m_pos + numBytes > m_data.size())
        m_data.resize(m_pos + numBytes);
    if (numBytes)
        std::memcpy(m_data.data() + m_pos, buffer, numBytes);
    m_pos += numBytes;
}

void OdMemoryStream::rewind()
{
    m_pos = 0;
}
