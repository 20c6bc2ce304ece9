#pragma once
// Common part of the streams on a block of memory: position, length and reading.
// The derived streams say where the block is (setBlock) and how writing goes.
// Reading past the end raises OdError(eEndOfFile).

#include <OdRoot/OdStreamBuf.h>

class OdByteBlockStream : public OdBlockStreamBuf
{
public:
    OdUInt64 tell() override;
    OdUInt64 length() override;
    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
    void getBytes(void* buffer, OdUInt32 numBytes) override;

protected:
    void setBlock(OdUInt8* data, OdUInt64 size);
    // Copies numBytes to the position, which must leave them inside the block.
    void writeInside(const void* buffer, OdUInt32 numBytes);

    OdUInt8* m_pData = nullptr;
    OdUInt64 m_size = 0;
    OdUInt64 m_pos = 0;
};
