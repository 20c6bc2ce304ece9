#pragma once
// Growing in-memory stream; the undo filer and the C-level interface keep their
// data in these.

#include <OdRoot/OdByteBlockStream.h>

#include <vector>

class OdMemoryStream : public OdByteBlockStream
{
    ODRX_DECLARE_MEMBERS(OdMemoryStream);

public:
    static OdSmartPtr<OdMemoryStream> createNew(OdUInt32 pageDataSize = 0x800);

    void putBytes(const void* buffer, OdUInt32 numBytes) override;

private:
    std::vector<OdUInt8> m_data;
};

using OdMemoryStreamPtr = OdSmartPtr<OdMemoryStream>;
