// Entry points of the DWF library: global names with C++ linkage, so that the
// program finds them under their mangled names. Both report DWF as unsupported
// and log the call.

#include <StandIn/CallLog.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdSmartPtr.h>

#include <QString>

namespace
{
std::string pathText(const wchar_t* path)
{
    return path != nullptr ? QString::fromWCharArray(path).toStdString() : std::string();
}
} // namespace

__attribute__((visibility("default"))) OdSmartPtr<OdDbDatabase>
DWFIO_READDWFFILE(const wchar_t* path)
{
    standin::CallLog::add("dwfio", "read " + pathText(path) + " unsupported");
    return OdSmartPtr<OdDbDatabase>();
}

__attribute__((visibility("default"))) bool DWFIO_WRITEDWFFILE(OdDbDatabase*, const wchar_t* path)
{
    standin::CallLog::add("dwfio", "write " + pathText(path) + " unsupported");
    return false;
}
