#include <OdRoot/OdFlatMemStream.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "StreamPosition.h"

#include <cstring>

OdSmartPtr<OdFlatMemStream> OdFlatMemStream::createNew(void* pMemBuf, OdUInt64 size,
                                                       OdUInt64 curPos)
{
    OdSmartPtr<OdFlatMemStream> stream = OdRxObjectImpl<OdFlatMemStream>::createObject();
    stream->init(pMemBuf, size, curPos);
    return stream;
}

void OdFlatMemStream::init(void* pMemBuf, OdUInt64 size, OdUInt64 curPos)
{
    if (curPos > size || (!pMemBuf && size))
        throw OdError(eInvalidInput);
    m_pData = static_cast<OdUInt8*>(pMemBuf);
    m_size = size;
    m_pos = curPos;
}

bool OdFlatMemStream::isEof()
{
    return m_pos >= m_size;
}

OdUInt64 OdFlatMemStream::tell()
{
    return m_pos;
}

OdUInt64 OdFlatMemStream::length()
{
    return m_size;
}

OdUInt64 OdFlatMemStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    m_pos = odroot::internal::seekTarget(offset, seekType, m_pos, m_size);
    return m_pos;
}

OdUInt8 OdFlatMemStream::getByte()
{
    if (m_pos >= m_size)
        throw OdError(eEndOfFile);
    return m_pData[m_pos++];
}

void OdFlatMemStream::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (m_pos + numBytes > m_size)
        throw OdError(eEndOfFile);
    if (numBytes)
        std::memcpy(buffer, m_pData + m_pos, numBytes);
    m_pos += numBytes;
}

void OdFlatMemStream::putByte(OdUInt8 value)
{
    putBytes(&value, 1);
}

void OdFlatMemStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
    if (m_pos + numBytes > m_size)
        throw OdError(eEndOfFile);
    if (numBytes)
        std::memcpy(m_pData + m_pos, buffer, numBytes);
    m_pos += numBytes;
}

void OdFlatMemStream::rewind()
{
    m_pos = 0;
}
