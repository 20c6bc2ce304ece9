#include "documents/TqDatabaseImpl.h"

#include <OdDb/OdDbClassRegistry.h>

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ODDB_DEFINE_MEMBERS(CTqDatabaseImpl, OdDbDatabase, "")

CTqDatabaseImpl::CTqDatabaseImpl() : m_pFileData(CTqFileData::Create(CTqString(L""))) {}

CTqDatabaseImpl::~CTqDatabaseImpl()
{
    LockFile(false);
}

bool CTqDatabaseImpl::LockFile(bool lock)
{
    if (!lock)
    {
        if (m_lockFd >= 0)
        {
            ::flock(m_lockFd, LOCK_UN);
            ::close(m_lockFd);
            m_lockFd = -1;
        }
        return true;
    }
    if (m_lockFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_pFileData->GetFileName().toQString());
    if (path.isEmpty())
        return false;
    // An advisory lock that another instance of the program sees; no file is made.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}
