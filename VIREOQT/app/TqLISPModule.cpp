#include "app/TqLISPModule.h"

#include <Tq/CTqUtils.h>

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace
{

// The engine library lies beside the program, with the command modules.
const wchar_t* const kEngineLibrary = L"libTQLISP.so";

} // namespace

void* CTqLISPModule::LoadLibraryInternal(const wchar_t* name)
{
    const QString file = QString::fromWCharArray(name);
    QString path = file;
    if (!file.startsWith(QLatin1Char('/')))
    {
        QString folder = CTqUtils::applicationDirPath().toQString();
        if (folder.isEmpty())
            folder = QCoreApplication::applicationDirPath();
        path = folder + QLatin1Char('/') + file;
    }
    return dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
}

bool CTqLISPModule::Load()
{
    if (!m_handle)
        m_handle = LoadLibraryInternal(kEngineLibrary);
    return m_handle != nullptr;
}

void CTqLISPModule::Unload()
{
    if (!m_handle)
        return;
    dlclose(m_handle);
    // A second Unload must not close the library again.
    m_handle = nullptr;
}

CTqLISP* CTqLISPModule::CreateTqLISP()
{
    if (!m_handle)
        return nullptr;
    using Create = CTqLISP* (*)();
    auto create = reinterpret_cast<Create>(dlsym(m_handle, "CreateTqLISP"));
    return create ? create() : nullptr;
}

void CTqLISPModule::ReleaseTqLISP(CTqLISP* engine)
{
    if (!m_handle)
        return;
    using Delete = void (*)(CTqLISP*);
    if (auto release = reinterpret_cast<Delete>(dlsym(m_handle, "DeleteTqLISP")))
        release(engine);
}
