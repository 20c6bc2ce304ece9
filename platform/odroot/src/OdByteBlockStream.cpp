#include <OdRoot/OdByteBlockStream.h>

#include <OdRoot/OdError.h>

#include "StreamPosition.h"

#include <cstring>

void OdByteBlockStream::setBlock(OdUInt8* data, OdUInt64 size)
{
    m_pData = data;
    m_size = size;
}

OdUInt64 OdByteBlockStream::tell()
{
    return m_pos;
}

OdUInt64 OdByteBlockStream::length()
{
    return m_size;
}

OdUInt64 OdByteBlockStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    m_pos = odroot::internal::seekTarget(offset, seekType, m_pos, m_size);
    return m_pos;
}

void OdByteBlockStream::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (m_pos + numBytes > m_size)
        throw OdError(eEndOfFile);
    if (numBytes)
        std::memcpy(buffer, m_pData + m_pos, numBytes);
    m_pos += numBytes;
}

void OdByteBlockStream::writeInside(const void* buffer, OdUInt32 numBytes)
{
    if (numBytes)
        std::memcpy(m_pData + m_pos, buffer, numBytes);
    m_pos += numBytes;
}
