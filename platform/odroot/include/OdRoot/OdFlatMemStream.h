#pragma once
// Stream placed on a caller's memory block of fixed length; it neither owns nor
// grows the block. Reading or writing past the end raises OdError(eEndOfFile).

#include <OdRoot/OdStreamBuf.h>

class OdFlatMemStream : public OdStreamBuf
{
    ODRX_DECLARE_MEMBERS(OdFlatMemStream);

public:
    static OdSmartPtr<OdFlatMemStream> createNew(void* pMemBuf, OdUInt64 size, OdUInt64 curPos = 0);
    void init(void* pMemBuf, OdUInt64 size, OdUInt64 curPos = 0);

    bool isEof() override;
    OdUInt64 tell() override;
    OdUInt64 length() override;
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    OdUInt8 getByte() override;
    void getBytes(void* buffer, OdUInt32 numBytes) override;
    void putByte(OdUInt8 value) override;
    void putBytes(const void* buffer, OdUInt32 numBytes) override;
    void rewind() override;

private:
    OdUInt8* m_pData = nullptr;
    OdUInt64 m_size = 0;
    OdUInt64 m_pos = 0;
};

using OdFlatMemStreamPtr = OdSmartPtr<OdFlatMemStream>;
