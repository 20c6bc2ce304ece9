#pragma once
// Growing in-memory stream; the undo filer and the C-level interface keep their
// data in these.

#include <OdRoot/OdStreamBuf.h>

#include <vector>

class OdMemoryStream : public OdStreamBuf
{
    ODRX_DECLARE_MEMBERS(OdMemoryStream);

public:
    static OdSmartPtr<OdMemoryStream> createNew(OdUInt32 pageDataSize = 0x800);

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
    std::vector<OdUInt8> m_data;
    OdUInt64 m_pos = 0;
};

using OdMemoryStreamPtr = OdSmartPtr<OdMemoryStream>;
