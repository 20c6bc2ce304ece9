#include "app/TqSideFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace
{
bool sideFileRemoveAt(int folder, const char* name)
{
    struct stat entry = {};
    if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(entry.st_mode))
    {
        errno = EISDIR;
        return false;
    }
    return ::unlinkat(folder, name, 0) == 0 || errno == ENOENT;
}

int sideFileCreateAt(int folder, const char* name, mode_t permissions)
{
    if (!sideFileRemoveAt(folder, name))
        return -1;
    // Exclusive: an entry put at the name since it was cleared makes this fail instead
    // of being opened, and a link there is never followed.
    return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    permissions);
}
} // namespace

long CTqSideFile::NameLimit(const QString& folder)
{
    errno = 0;
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

QString CTqSideFile::TemporaryName(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    return target.left(target.size() - name.size()) +
           FittedName(info.path(), name, QStringLiteral(".tmp"));
}

QString CTqSideFile::FittedName(const QString& folder, const QString& stem, const QString& suffix)
{
    const long limit = NameLimit(folder);
    if (QFile::encodeName(stem + suffix).size() <= limit)
        return stem + suffix;
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(stem), QCryptographicHash::Sha1);
    const QString tail = QLatin1Char('~') + QString::fromLatin1(digest.left(4).toHex()) + suffix;
    const long room = limit - QFile::encodeName(tail).size();
    QString cut = stem;
    while (!cut.isEmpty() && QFile::encodeName(cut).size() > room)
    {
        cut.chop(1);
        // A character outside the basic plane goes whole.
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut + tail;
}

bool CTqSideFile::Remove(const QString& path)
{
    return sideFileRemoveAt(AT_FDCWD, QFile::encodeName(path).constData());
}

int CTqSideFile::Create(const QString& path, mode_t permissions)
{
    return sideFileCreateAt(AT_FDCWD, QFile::encodeName(path).constData(), permissions);
}

bool CTqSideFile::OpenNew(QFile& file, QIODevice::OpenMode mode)
{
    const int descriptor =
        Create(file.fileName(), S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    if (descriptor < 0)
        return false;
    if (file.open(descriptor, mode | QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    return false;
}

int CTqSideFile::CreateInOwnFolder(const QString& folder, const QString& name,
                                   mode_t permissions)
{
    const int directory = ::open(QFile::encodeName(folder).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return -1;
    struct stat info = {};
    int descriptor = -1;
    if (::fstat(directory, &info) != 0)
        descriptor = -1;
    else if (info.st_uid != ::getuid())
        errno = EACCES;
    else
        descriptor = sideFileCreateAt(directory, QFile::encodeName(name).constData(), permissions);
    const int saved = errno;
    ::close(directory);
    errno = saved;
    return descriptor;
}

bool CTqSideFile::Copy(const QString& from, const QString& to)
{
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat info = {};
    const int target = ::fstat(source, &info) == 0 && S_ISREG(info.st_mode)
                           ? Create(to, S_IRUSR | S_IWUSR)
                           : -1;
    bool copied = target >= 0;
    char buffer[65536];
    while (copied)
    {
        const ssize_t got = ::read(source, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            copied = got == 0;
            break;
        }
        copied = WriteAll(target, buffer, got);
    }
    if (copied)
        copied = ::fchmod(target, info.st_mode & 0777) == 0;
    if (target >= 0)
    {
        if (::close(target) != 0)
            copied = false;
        if (!copied)
            ::unlink(QFile::encodeName(to).constData());
    }
    ::close(source);
    return copied;
}

bool CTqSideFile::IsSameFile(int descriptor, const QString& path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(descriptor, &open) == 0 &&
           ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool CTqSideFile::WriteAll(int descriptor, const char* data, qsizetype size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(descriptor, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}
