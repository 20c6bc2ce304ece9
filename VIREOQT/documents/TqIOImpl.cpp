#include "documents/TqIOImpl.h"

#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>

#include <QFile>

#include <dlfcn.h>

namespace
{
using ReadDwfFn = OdSmartPtr<OdDbDatabase> (*)(const wchar_t*);
using WriteDwfFn = bool (*)(OdDbDatabase*, const wchar_t*);

const char kReadDwf[] = "_Z17DWFIO_READDWFFILEPKw";
const char kWriteDwf[] = "_Z18DWFIO_WRITEDWFFILEP12OdDbDatabasePKw";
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
    const QString path =
        CTqUtils::applicationDirPath().toQString() + QStringLiteral("/../lib/libTQDWFIO.so");
    m_dwfLibrary = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY);
    return m_dwfLibrary != nullptr;
}

void CTqIOImpl::Unload()
{
    if (m_dwfLibrary)
    {
        ::dlclose(m_dwfLibrary);
        m_dwfLibrary = nullptr;
    }
}
