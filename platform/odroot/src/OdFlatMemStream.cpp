#include <OdRoot/OdFlatMemStream.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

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
    setBlock(static_cast<OdUInt8*>(pMemBuf), size);
    m_pos = curPos;
}

void OdFlatMemStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
    if (m_pos + numBytes > m_size)
        throw OdError(eEndOfFile);
    writeInside(buffer, numBytes);
}
