/*
 * Routes DWF reading and writing to two functions looked up by name in a library opened on demand,
 * and answers the other two formats with a null database or false. Each DWF call goes through
 * LoadDWF first, which fills the one shared handle; Unload closes and clears it, so loading and
 * unloading can be repeated.
 */
#include "documents/TqIOImpl.h"

#include <OdDb/OdDbDatabase.h>

#include <OdRoot/OdRxDynamicLinker.h>

#include <dlfcn.h>

namespace
{
using ReadDwfFn = OdSmartPtr<OdDbDatabase> (*)(const wchar_t*);
using WriteDwfFn = bool (*)(OdDbDatabase*, const wchar_t*);

// Mangled C++ names, because dlsym matches the exported symbol exactly. The parameter codes at the
// end must agree with the function types above, since the cast checks nothing.
const char kReadDwf[] = "_Z17DWFIO_READDWFFILEPKw";
const char kWriteDwf[] = "_Z18DWFIO_WRITEDWFFILEP12OdDbDatabasePKw";
const wchar_t kDwfLibrary[] = L"libTQDWFIO.so";
} // namespace

OdSmartPtr<OdDbDatabase> CTqIOImpl::ReadQVXFile(const CTqString&, CTqFileData::QvxVersion&)
{
    return OdSmartPtr<OdDbDatabase>();
}

bool CTqIOImpl::WriteQVXFile(OdSmartPtr<OdDbDatabase>, const CTqString&, CTqFileData::QvxVersion)
{
    return false;
}

OdSmartPtr<OdDbDatabase> CTqIOImpl::ReadDWFFile(const CTqString& path)
{
    if (!LoadDWF())
        return OdSmartPtr<OdDbDatabase>();
    auto read = reinterpret_cast<ReadDwfFn>(::dlsym(m_dwfLibrary, kReadDwf));
    return read ? read(path.std_wstr().c_str()) : OdSmartPtr<OdDbDatabase>();
}

bool CTqIOImpl::WriteDWFFile(OdSmartPtr<OdDbDatabase> database, const CTqString& path)
{
    if (!LoadDWF())
        return false;
    auto write = reinterpret_cast<WriteDwfFn>(::dlsym(m_dwfLibrary, kWriteDwf));
    // The by-value smart pointer keeps the database alive, and the temporary string lasts until
    // the call returns.
    return write && write(database.get(), path.std_wstr().c_str());
}

OdSmartPtr<OdDbDatabase> CTqIOImpl::ReadSHPFile(const CTqString&)
{
    return OdSmartPtr<OdDbDatabase>();
}

bool CTqIOImpl::WriteSHPFile(OdSmartPtr<OdDbDatabase>, const CTqString&)
{
    return false;
}

bool CTqIOImpl::LoadDWF()
{
    if (m_dwfLibrary)
        return true;
    // The engine libraries lie in the module folder; the CAD library's linker finds
    // them there by name.
    if (OdRxDynamicLinker* linker = odrxDynamicLinker())
        m_dwfLibrary = linker->loadLibrary(OdString(kDwfLibrary));
    return m_dwfLibrary != nullptr;
}

void CTqIOImpl::Unload()
{
    if (!m_dwfLibrary)
        return;
    if (OdRxDynamicLinker* linker = odrxDynamicLinker())
        linker->unloadLibrary(m_dwfLibrary);
    else
        ::dlclose(m_dwfLibrary);
    // A later DWF call must open the library again, never reuse a closed handle.
    m_dwfLibrary = nullptr;
}
