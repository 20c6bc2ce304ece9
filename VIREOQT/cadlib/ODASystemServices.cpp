#include "cadlib/ODASystemServices.h"

#include "cadlib/TqResultMessages.h"

#include <Tq/CTqFile.h>
#include <Tq/CTqFileBuf.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/CTqStatusBar.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdAssert.h>
#include <OdRoot/OdError.h>
#include <OdRoot/OdRxModule.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <cstring>

namespace
{
// A time that the unsigned 32-bit count of seconds cannot hold reads as 4294967295.
OdInt64 toFileTime(const QDateTime& time)
{
    constexpr OdInt64 kOutOfRange = 4294967295LL;
    if (!time.isValid())
        return kOutOfRange;
    const qint64 seconds = time.toSecsSinceEpoch();
    return (seconds < 0 || seconds > kOutOfRange) ? kOutOfRange : OdInt64(seconds);
}

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The status bar that shows the note of a module load: only with a main window that
// has one, and only on the application's main thread.
CTqStatusBar* loadNoteBar(CTqMainFrame*& frame)
{
    frame = nullptr;
    CTqSystemServices* services = GetTqSystemServices();
    if (!services || !onMainThread())
        return nullptr;
    frame = services->GetMainFrame();
    return frame ? frame->GetStatusBar() : nullptr;
}

void showNote(CTqMainFrame* frame, CTqStatusBar* bar, const CTqString& text)
{
    bar->SetText(text, true);
    if (QWidget* widget = frame->GetStatusBarWidget())
        widget->repaint();
}

// Puts the assertion handler and the status-bar text back, also when the load raises.
class LoadScope
{
public:
    explicit LoadScope(const CTqString& key)
        : m_handler(odSetAssertFunc(nullptr)), m_bar(loadNoteBar(m_frame))
    {
        if (m_bar)
        {
            m_previous = m_bar->GetText(true);
            showNote(m_frame, m_bar,
                     CTqString(QCoreApplication::translate("CODASystemServices", "Loading %1...")
                                   .arg(key.toQString())));
        }
    }
    ~LoadScope()
    {
        odSetAssertFunc(m_handler);
        CTqMainFrame* frame = nullptr;
        if (m_bar && loadNoteBar(frame) == m_bar)
            showNote(frame, m_bar, m_previous);
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    OdAssertFuncPtr m_handler;
    CTqMainFrame* m_frame = nullptr;
    CTqStatusBar* m_bar;
    CTqString m_previous;
};
} // namespace

OdStreamBufPtr CODASystemServices::createFile(const OdString& path, Oda::FileAccessMode accessMode,
                                              Oda::FileShareMode shareMode,
                                              Oda::FileCreationDisposition creation)
{
    CTqFileBufPtr buffer = CTqFileBuf::createObject();
    if (path.isEmpty())
        throw OdError(eNoFileName);
    if (!buffer->Open(CTqString(path), accessMode, creation, shareMode))
        throw OdError(eCantOpenFile);
    return OdStreamBufPtr(buffer.get());
}

bool CODASystemServices::accessFile(const OdString& path, int mode)
{
    const unsigned int bits = unsigned(mode);
    QIODevice::OpenMode flags;
    if (bits & Oda::kFileRead)
        flags |= QIODevice::ReadOnly;
    if (bits & Oda::kFileWrite)
        flags |= QIODevice::WriteOnly | QIODevice::Append;
    return CTqFile::access(CTqString(path), flags);
}

OdInt64 CODASystemServices::getFileCTime(const OdString& path)
{
    const QFileInfo info(CTqString(path).toQString());
    if (!info.exists())
        return -1;
    const QDateTime born = info.birthTime();
    return toFileTime(born.isValid() ? born : info.metadataChangeTime());
}

OdInt64 CODASystemServices::getFileMTime(const OdString& path)
{
    const QFileInfo info(CTqString(path).toQString());
    return info.exists() ? toFileTime(info.lastModified()) : -1;
}

OdInt64 CODASystemServices::getFileSize(const OdString& path)
{
    const QFileInfo info(CTqString(path).toQString());
    return info.exists() ? OdInt64(info.size()) : -1;
}

OdString CODASystemServices::formatMessage(unsigned int code, va_list* argList)
{
    if (code >= CTqResultMessages::kCount)
    {
        CTqString fallback;
        fallback.format(L"Unknown message (code: %d)", int(code));
        return fallback;
    }
    const CTqString text(CTqResultMessages::GetText(code));
    if (!argList || text.empty())
        return text.empty() ? OdString() : OdString(text);
    va_list args;
    va_copy(args, *argList);
    CTqString result;
    result.vformat(text.std_wstr().c_str(), args);
    va_end(args);
    return result;
}

OdCodePageId CODASystemServices::systemCodePage() const
{
    const CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetSystemCodepage() : OdRxSystemServices::systemCodePage();
}

OdRxModule* CODASystemServices::loadModule(const OdString& moduleFileName, bool silent)
{
    const CTqString key = createModuleName(CTqString(moduleFileName));
    const OdString cacheKey(key);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (const auto found = m_modules.find(cacheKey); found != m_modules.end())
        return found->second;
    OdRxModule* module = nullptr;
    {
        LoadScope scope(key);
        module = libraryLoadModule(cacheKey, silent);
    }
    m_modules[cacheKey] = module;
    return module;
}

void CODASystemServices::unloadModule(OdRxModule* pModule)
{
    if (pModule)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const CTqString name = createModuleName(CTqString(pModule->moduleName()));
        if (m_modules.erase(OdString(name)) == 0)
            m_modules.erase(OdString(CTqString(QFileInfo(name.toQString()).fileName())));
        // An entry under any other spelling would point to the unloaded module.
        std::erase_if(m_modules, [pModule](const auto& entry) { return entry.second == pModule; });
    }
    libraryUnloadModule(pModule);
}

OdRxModule* CODASystemServices::libraryLoadModule(const OdString& key, bool silent)
{
    return OdRxSystemServices::loadModule(key, silent);
}

void CODASystemServices::libraryUnloadModule(OdRxModule* pModule)
{
    OdRxSystemServices::unloadModule(pModule);
}

OdString CODASystemServices::findModule(const OdString& moduleFileName)
{
    return OdRxSystemServices::findModule(moduleFileName);
}

void CODASystemServices::warning(const char* warnVisGroup, const OdString& message)
{
    if (warnVisGroup && std::strcmp(warnVisGroup, "FNTSUBST") == 0)
        return;
    CTqString text(message);
    text += L'\n';
    text.replace(CTqString(L"AcDb"), CTqString(L""));
    text.replace(CTqString(L"AUDIT"), CTqString(L"CHECK"));
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(text, nullptr);
}

OdResult CODASystemServices::initModelerLibrary()
{
    return eNotImplementedYet;
}

OdResult CODASystemServices::uninitModelerLibrary()
{
    return eNotImplementedYet;
}
