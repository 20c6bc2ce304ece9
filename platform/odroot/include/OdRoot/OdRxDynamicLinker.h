#pragma once
// Loads and unloads modules ("NAME.tx") and engine libraries ("libNAME.so") by name
// from the module folder: the folders of TQ_MODULE_PATH (colon-separated), then the
// application's folder. Names are matched without regard to letter case. Loads are
// counted per module; the last unload calls uninitApp, deleteModule and closes the
// shared object, so every OdRxModulePtr must be released before that last unload.
// Every load and unload is written to the call log ("linker: loadApp NAME ok",
// "... missing", "... refused", "linker: unloadModule NAME released|unloaded|missing").

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdRxModule.h>
#include <OdRoot/OdString.h>

class OdRxDLinkerReactor;

class OdRxDynamicLinker : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxDynamicLinker);

public:
    virtual void addReactor(OdRxDLinkerReactor* pReactor) = 0;
    virtual void removeReactor(OdRxDLinkerReactor* pReactor) = 0;
    // The module, loaded now or counted once more; when it cannot be loaded
    // (missing file, refused API version, missing entry point) null if silent, else
    // OdError(eCantOpenFile) with the reason.
    virtual OdRxModulePtr loadModule(const OdString& moduleFileName, bool silent = true) = 0;
    virtual OdRxModulePtr loadApp(const OdString& appName, bool silent = true) = 0;
    // Drops one load; the last one unloads. False when the module is not loaded.
    virtual bool unloadModule(const OdString& moduleFileName) = 0;
    virtual OdRxModulePtr getModule(const OdString& moduleFileName) = 0;
    virtual OdUInt32 numModules() const = 0;
    // Name of the index-th loaded module, in load order.
    virtual OdString moduleName(OdUInt32 index) const = 0;

    // Engine libraries: a handle for dlsym, null when the library is not in the
    // module folder or cannot be opened. An absolute path must lie in the folder.
    // Every symbol is bound at once: a library that needs one no loaded library
    // defines is refused here, never ended on at its first call. The same file under
    // any spelling of its name gives the same handle, counted once more.
    virtual void* loadLibrary(const OdString& name) = 0;
    virtual void unloadLibrary(void* handle) = 0;
    // Why the last loadLibrary that gave null refused (the missing symbol, not a
    // shared library, another architecture, not in the module folder).
    virtual OdString libraryError() const { return OdString(); }
};

using OdRxDynamicLinkerPtr = OdSmartPtr<OdRxDynamicLinker>;

OdRxDynamicLinker* odrxDynamicLinker();
