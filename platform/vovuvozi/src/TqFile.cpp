#include <Tq/CTqFile.h>

#include <QFile>

#include <unistd.h>

bool CTqFile::access(const CTqString& path, QIODevice::OpenMode mode)
{
    if (path.empty())
        return false;
    int how = 0;
    if (mode & QIODevice::ReadOnly)
        how |= R_OK;
    if (mode & (QIODevice::WriteOnly | QIODevice::Append))
        how |= W_OK;
    const QByteArray native = QFile::encodeName(path.toQString());
    return ::access(native.constData(), how == 0 ? F_OK : how) == 0;
}
