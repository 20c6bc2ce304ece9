#include <OdRoot/OdMemoryStream.h>

#include <OdRoot/OdRxObjectImpl.h>

OdSmartPtr<OdMemoryStream> OdMemoryStream::createNew(OdUInt32 pageDataSize)
{
    OdSmartPtr<OdMemoryStream> stream = OdRxObjectImpl<OdMemoryStream>::createObject();
    stream->m_data.reserve(pageDataSize);
    return stream;
}

void OdMemoryStream::putBytes(const void* buffer, OdUInt32 numBytes)
{
    // Writers append: the bytes go straight to the end, without first filling the
    // new room with zeros.
    if (m_pos == m_data.size() && numBytes)
    {
        const OdUInt8* bytes = static_cast<const OdUInt8*>(buffer);
        m_data.insert(m_data.end(), bytes, bytes + numBytes);
        setBlock(m_data.data(), m_data.size());
        m_pos += numBytes;
        return;
    }
    if (m_pos + numBytes > m_data.size())
        m_data.resize(m_pos + numBytes);
    setBlock(m_data.data(), m_data.size());
    writeInside(buffer, numBytes);
}
