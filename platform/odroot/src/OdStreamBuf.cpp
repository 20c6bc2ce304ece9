#include <OdRoot/OdStreamBuf.h>

#include <OdRoot/OdError.h>

#include <algorithm>
#include <vector>

OdString OdStreamBuf::fileName()
{
    return OdString();
}

bool OdStreamBuf::isEof()
{
    throw OdError(eNotImplementedYet);
}

OdUInt64 OdStreamBuf::tell()
{
    throw OdError(eNotImplementedYet);
}

OdUInt64 OdStreamBuf::length()
{
    throw OdError(eNotImplementedYet);
}

OdUInt64 OdStreamBuf::seek(OdInt64, OdDb::FilerSeekType)
{
    throw OdError(eNotImplementedYet);
}

OdUInt8 OdStreamBuf::getByte()
{
    throw OdError(eNotImplementedYet);
}

void OdStreamBuf::getBytes(void* buffer, OdUInt32 numBytes)
{
    OdUInt8* bytes = static_cast<OdUInt8*>(buffer);
    for (OdUInt32 i = 0; i < numBytes; ++i)
        bytes[i] = getByte();
}

void OdStreamBuf::putByte(OdUInt8)
{
    throw OdError(eNotOpenForWrite);
}

void OdStreamBuf::putBytes(const void* buffer, OdUInt32 numBytes)
{
    const OdUInt8* bytes = static_cast<const OdUInt8*>(buffer);
    for (OdUInt32 i = 0; i < numBytes; ++i)
        putByte(bytes[i]);
}

void OdStreamBuf::copyDataTo(OdStreamBuf* pDest, OdUInt64 sourceStart, OdUInt64 sourceEnd)
{
    if (!pDest)
        throw OdError(eInvalidInput);
    const OdUInt64 end = sourceEnd ? sourceEnd : length();
    if (sourceStart > end)
        throw OdError(eInvalidInput);
    seek(OdInt64(sourceStart), OdDb::kSeekFromStart);
    std::vector<OdUInt8> chunk(0x10000);
    OdUInt64 left = end - sourceStart;
    while (left > 0)
    {
        const OdUInt32 n = OdUInt32(std::min<OdUInt64>(left, chunk.size()));
        getBytes(chunk.data(), n);
        pDest->putBytes(chunk.data(), n);
        left -= n;
    }
}

void OdStreamBuf::rewind()
{
    seek(0, OdDb::kSeekFromStart);
}

bool OdBlockStreamBuf::isEof()
{
    return tell() >= length();
}

OdUInt8 OdBlockStreamBuf::getByte()
{
    OdUInt8 value = 0;
    getBytes(&value, 1);
    return value;
}

void OdBlockStreamBuf::putByte(OdUInt8 value)
{
    putBytes(&value, 1);
}
