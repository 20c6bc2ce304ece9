#pragma once
// Stream placed on a caller's memory block of fixed length; it neither owns nor
// grows the block. Reading or writing past the end raises OdError(eEndOfFile).

#include <OdRoot/OdByteBlockStream.h>

class OdFlatMemStream : public OdByteBlockStream
{
    ODRX_DECLARE_MEMBERS(OdFlatMemStream);

public:
    static OdSmartPtr<OdFlatMemStream> createNew(void* pMemBuf, OdUInt64 size, OdUInt64 curPos = 0);
    void init(void* pMemBuf, OdUInt64 size, OdUInt64 curPos = 0);

    void putBytes(const void* buffer, OdUInt32 numBytes) override;
};

using OdFlatMemStreamPtr = OdSmartPtr<OdFlatMemStream>;
