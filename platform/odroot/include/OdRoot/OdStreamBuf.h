#pragma once
// Byte stream of the CAD library: files, memory blocks and the program's own file
// buffers. Reading past the end raises OdError(eEndOfFile); writing to a stream
// opened for reading raises OdError(eNotOpenForWrite).

#include <OdRoot/OdDbBaseEnums.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdStreamBuf : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdStreamBuf);

public:
    virtual OdString fileName();
    virtual bool isEof();
    virtual OdUInt64 tell();
    virtual OdUInt64 length();
    // Moves the position; returns the new position. Positions outside 0..length
    // raise OdError(eInvalidInput).
    virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType);
    virtual OdUInt8 getByte();
    virtual void getBytes(void* buffer, OdUInt32 numBytes);
    virtual void putByte(OdUInt8 value);
    virtual void putBytes(const void* buffer, OdUInt32 numBytes);
    // Copies bytes sourceStart..sourceEnd (0 for the end) of this stream to pDest's
    // position; this stream's position is left after the last byte copied.
    virtual void copyDataTo(OdStreamBuf* pDest, OdUInt64 sourceStart = 0, OdUInt64 sourceEnd = 0);
    virtual void rewind();
};

using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;

// Base of the streams that move bytes in blocks: a single byte goes through
// getBytes/putBytes, and the stream ends where its length does.
class OdBlockStreamBuf : public OdStreamBuf
{
public:
    bool isEof() override;
    OdUInt8 getByte() override;
    void putByte(OdUInt8 value) override;
};
