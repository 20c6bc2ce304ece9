#include <Tq/CTqFileBuf.h>

#include <OdDb/OdDbClassRegistry.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdFileModes.h>

#include <QFile>

ODDB_RXIMPL_DEFINE_MEMBERS(CTqFileBuf, OdStreamBuf)

CTqFileBuf::CTqFileBuf() = default;

CTqFileBuf::~CTqFileBuf() = default;

bool CTqFileBuf::Open(const CTqString& path, unsigned int access, int disposition, int share)
{
    Close();
    if (path.empty())
        return false;
    auto file = std::make_unique<QFile>(path.toQString());
    const bool exists = file->exists();
    const bool write = (access & Oda::kFileWrite) != 0;
    QIODevice::OpenMode mode;
    if (access & Oda::kFileRead)
        mode |= QIODevice::ReadOnly;
    if (write)
        mode |= QIODevice::WriteOnly;
    if (!mode)
        return false;
    switch (disposition)
    {
    case Oda::kCreateNew:
        if (exists)
            return false;
        break;
    case Oda::kCreateAlways:
        if (write)
            mode |= QIODevice::Truncate;
        break;
    case Oda::kOpenExisting:
        if (!exists)
            return false;
        break;
    default:
        break;
    }
    if (!write && !exists)
        return false;
    if (!file->open(mode))
        return false;
    m_file = std::move(file);
    m_path = path;
    m_shareMode = share;
    return true;
}

void CTqFileBuf::Close()
{
    m_file.reset();
    m_path = CTqString(L"");
}

int CTqFileBuf::GetStatus() const
{
    return m_file ? 0 : -1;
}

OdString CTqFileBuf::fileName()
{
    return OdString(m_path);
}

bool CTqFileBuf::isEof()
{
    return !m_file || m_file->atEnd();
}

OdUInt64 CTqFileBuf::tell()
{
    return m_file ? OdUInt64(m_file->pos()) : 0;
}

OdUInt64 CTqFileBuf::length()
{
    return m_file ? OdUInt64(m_file->size()) : 0;
}

OdUInt64 CTqFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType)
{
    if (!m_file)
        throw OdError(eInvalidInput);
    OdInt64 base = 0;
    if (seekType == OdDb::kSeekFromCurrent)
        base = OdInt64(m_file->pos());
    else if (seekType == OdDb::kSeekFromEnd)
        base = OdInt64(m_file->size());
    const OdInt64 target = base + offset;
    if (target < 0 || !m_file->seek(target))
        throw OdError(eInvalidInput);
    return OdUInt64(target);
}

OdUInt8 CTqFileBuf::getByte()
{
    char c = 0;
    if (!m_file || !m_file->getChar(&c))
        throw OdError(eEndOfFile);
    return OdUInt8(c);
}

void CTqFileBuf::getBytes(void* buffer, OdUInt32 numBytes)
{
    if (!m_file || m_file->read(static_cast<char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(eEndOfFile);
}

void CTqFileBuf::putByte(OdUInt8 value)
{
    putBytes(&value, 1);
}

void CTqFileBuf::putBytes(const void* buffer, OdUInt32 numBytes)
{
    if (!m_file ||
        m_file->write(static_cast<const char*>(buffer), qint64(numBytes)) != qint64(numBytes))
        throw OdError(OdResult(50)); // "File write error"
}

void CTqFileBuf::rewind()
{
    if (m_file)
        m_file->seek(0);
}
