#pragma once
// Functions that the root library's parts call on each other; not public.

#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdString.h>

#include <cstdarg>

class OdError;
class OdRxClass;
class OdRxModule;

namespace odroot::internal
{
// Dictionary whose look-up ignores case and keeps the first spelling of a key.
OdRxDictionaryPtr createCaseInsensitiveDictionary();

// Overrules registered on a class that is being unregistered.
void forgetOverrules(const OdRxClass* pClass);
void clearOverrules();

// Root classes, registered by odInitialize (parents first) and unregistered by
// odUninitialize (in reverse).
void registerRootClasses();
void unregisterRootClasses();

// The short message texts used when no system services are set.
OdString builtinMessage(unsigned int code, va_list* args);

// The loader behind OdRxSystemServices' module slots.
OdRxModule* loadModuleFile(const OdString& name, bool silent);
void unloadModuleFile(OdRxModule* pModule);
OdString findModuleFile(const OdString& name);
// Unloads every loaded module, last loaded first, whatever its count.
void unloadAllModules();
void resetLinker();

// Hands an error that the library caught and turned into a result to the root hook.
void reportCaughtError(const OdError& error, const char* file, int line);
} // namespace odroot::internal
