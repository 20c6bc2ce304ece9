#include <Tq/CTqFileBuf.h>

#include <OdDb/OdDbClassRegistry.h>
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
    setFile(std::move(file), OdString(path));
    m_shareMode = share;
    return true;
}

void CTqFileBuf::Close()
{
    resetFile();
}

int CTqFileBuf::GetStatus() const
{
    return hasFile() ? 0 : -1;
}
