// The drawing-file lock of a file record: an exclusive open-file-description lock on
// the whole file. Such locks conflict between different open descriptions even
// inside one process, which is what lets the program see another record's lock.

#include <Tq/CTqFileData.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace
{
struct flock wholeFile(short type)
{
    struct flock region = {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = 0;
    region.l_len = 0;
    return region;
}
} // namespace

CTqFileData::~CTqFileData()
{
    Lock(false);
}

bool CTqFileData::Lock(bool lock)
{
    if (!lock)
    {
        if (m_lockFd >= 0)
        {
            // Closing the last descriptor of the description drops its lock.
            ::close(m_lockFd);
            m_lockFd = -1;
        }
        return true;
    }
    if (m_lockFd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_fileName.toQString());
    if (path.isEmpty())
        return false;
    // A file we may not write is still locked, for reading: that lock keeps other
    // holders from taking the file for writing.
    short type = F_WRLCK;
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
    {
        type = F_RDLCK;
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return false;
    struct flock region = wholeFile(type);
    if (::fcntl(fd, F_OFD_SETLK, &region) != 0)
    {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

bool CTqFileData::IsLockedByOther(long* holder) const
{
    if (holder != nullptr)
        *holder = 0;
    const QByteArray path = QFile::encodeName(m_fileName.toQString());
    if (path.isEmpty())
        return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock region = wholeFile(F_WRLCK);
    const bool asked = ::fcntl(fd, F_OFD_GETLK, &region) == 0;
    ::close(fd);
    if (!asked)
        return false;
    // The probe is a description of its own, so it also meets this record's lock.
    const bool other = region.l_type != F_UNLCK && m_lockFd < 0;
    // A description's lock belongs to no process and says -1; a record lock says whose.
    if (other && holder != nullptr && region.l_pid > 0)
        *holder = long(region.l_pid);
    return other;
}
