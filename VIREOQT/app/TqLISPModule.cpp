#include "app/TqLISPModule.h"

#include <OdRoot/OdRxDynamicLinker.h>

#include <QString>

#include <dlfcn.h>

namespace
{

// The engine library lies in the module folder, with the command modules.
const wchar_t* const kEngineLibrary = L"libTQLISP.so";

} // namespace

void* CTqLISPModule::LoadLibraryInternal(const wchar_t* name)
{
    if (name == nullptr || *name == 0)
        return nullptr;
    // The linker resolves the name in the module folder only, so that LISP code
    // cannot have the program open a library from anywhere else.
    void* handle = odrxDynamicLinker()->loadLibrary(OdString(name));
    const QString requested = QString::fromWCharArray(name);
    if (handle == nullptr && requested.contains(QLatin1Char('/')))
        qWarning("Library %s was not opened: engine libraries open only from the module folder.",
                 qPrintable(requested));
    return handle;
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
    odrxDynamicLinker()->unloadLibrary(m_handle);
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
