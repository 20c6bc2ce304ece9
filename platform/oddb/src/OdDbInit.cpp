// Start and stop of the database library: its classes and its system-variable
// entries, run by odInitialize/odUninitialize through the root's start hooks.

#include <OdDb/OdDbClassRegistry.h>
#include <OdRoot/OdInitHooks.h>

namespace oddb
{
void registerSysVars();
void registerViewExtensions();
void unregisterViewExtensions();
}

namespace
{
void startDatabaseLibrary()
{
    OdDbClassRegistration::initAll();
    oddb::registerSysVars();
    oddb::registerViewExtensions();
}

void stopDatabaseLibrary()
{
    oddb::unregisterViewExtensions();
    OdDbClassRegistration::uninitAll();
}

const bool s_hooked = []
{
    odrxAddInitHook(&startDatabaseLibrary, &stopDatabaseLibrary);
    return true;
}();
} // namespace
