#include "cadlib/TqRootExtensionImpl.h"

#include "app/TqAccess.h"

#include <TqRenderBase/CTqEditor.h>

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdEditorImpl.h>
#include <OdRoot/OdError.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString s_lastError;
// The program's editor once it has replaced the library's; null before that (the
// library's own editor knows no application reactors).
CTqEditorPtr rootExtensionImplProgramEditor()
{
    try
    {
        const OdEditorImplPtr editor = odedEditor();
        return CTqEditorPtr(dynamic_cast<CTqEditor*>(editor.get()));
    }
    catch (const OdError&)
    {
        return CTqEditorPtr();
    }
}

// DEBUGMODE bit that turns the exception log on.
constexpr int kRootExtensionLogBit = 0x40;
// Past this size the log moves aside to "<name>.1" and a new one starts, so a run
// that reports in a loop cannot fill the disk.
constexpr qint64 kRootExtensionLogLimit = 4 * 1024 * 1024;

bool rootExtensionLogWanted()
{
    CTqHostAppServices* host = TqHostServices();
    return host != nullptr && (host->getDEBUGMODE() & kRootExtensionLogBit) != 0;
}

// Appends in the user's own folder; a link put in the log's place is refused rather
// than followed.
void rootExtensionAppend(const QString& path, const QByteArray& line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size >= kRootExtensionLogLimit)
        ::rename(native.constData(), (native + ".1").constData());
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return;
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written <= 0)
            break;
        data += written;
        left -= written;
    }
    ::close(fd);
}
} // namespace

bool CTqRootExtensionImpl::AllowVeto(const OdEdCommandStackReactorArray& reactors)
{
    if (const CTqEditorPtr editor = rootExtensionImplProgramEditor(); !editor.isNull())
        editor->AllowVeto(reactors);
    return true;
}

bool CTqRootExtensionImpl::IsVeto(const OdEdCommandStackReactorArray& reactors)
{
    const CTqEditorPtr editor = rootExtensionImplProgramEditor();
    return !editor.isNull() && editor->IsVeto(reactors);
}

void CTqRootExtensionImpl::ExceptionCallback(const OdError* pError, const OdString* pFile,
                                             const OdString* pLine)
{
    if (pError == nullptr || pError->code() == eOk)
        return;
    const OdString description = pError->description();
    s_lastError = QString::fromWCharArray(description.c_str(), description.getLength());
    ExceptionCallback(&description, pFile, pLine);
}

QString CTqRootExtensionImpl::TakeLastError()
{
    return std::exchange(s_lastError, QString());
}

void CTqRootExtensionImpl::ExceptionCallback(const OdString* pDescription, const OdString* pFile,
                                             const OdString* pLine)
{
    if (pDescription == nullptr || !rootExtensionLogWanted())
        return;
    const auto text = [](const OdString& value)
    { return QString::fromWCharArray(value.c_str(), value.getLength()); };
    QString line = QStringLiteral("%1").arg(QDateTime::currentDateTime().toString(Qt::TextDate));
    if (pFile != nullptr)
        line += QStringLiteral("\tFile %1").arg(text(*pFile));
    if (pLine != nullptr)
        line += QStringLiteral("\tLine %1").arg(text(*pLine));
    line += QStringLiteral("\t%1").arg(text(*pDescription));
    line += QLatin1Char('\n');
    rootExtensionAppend(LogPath(), line.toLatin1());
}

QString CTqRootExtensionImpl::LogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QDir::separator() + QStringLiteral("kelp_exceptions.log");
}
