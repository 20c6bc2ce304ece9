// The state of a file record's file as the record last read or wrote it.

#include <Tq/CTqFileData.h>

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

namespace
{
// The stamp of a file's status; not noted when there is none.
template <typename Stamp>
Stamp stampOf(int result, const struct stat& status)
{
    Stamp stamp;
    if (result != 0)
        return stamp;
    stamp.noted = true;
    stamp.device = static_cast<unsigned long long>(status.st_dev);
    stamp.inode = static_cast<unsigned long long>(status.st_ino);
    stamp.size = static_cast<long long>(status.st_size);
    stamp.seconds = static_cast<long long>(status.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<long long>(status.st_mtim.tv_nsec);
    return stamp;
}
} // namespace

void CTqFileData::NoteFileOnDisk(int descriptor)
{
    struct stat status = {};
    const int result = descriptor >= 0
                           ? ::fstat(descriptor, &status)
                           : ::stat(QFile::encodeName(m_fileName.toQString()).constData(), &status);
    m_onDisk = stampOf<FileStamp>(result, status);
}

bool CTqFileData::IsGoneFromDisk() const
{
    if (!m_onDisk.noted)
        return false;
    struct stat status = {};
    if (::stat(QFile::encodeName(m_fileName.toQString()).constData(), &status) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool CTqFileData::IsChangedOnDisk() const
{
    if (!m_onDisk.noted)
        return false;
    struct stat status = {};
    const int result = ::stat(QFile::encodeName(m_fileName.toQString()).constData(), &status);
    if (result != 0)
        return false;
    return !(stampOf<FileStamp>(result, status) == m_onDisk);
}
