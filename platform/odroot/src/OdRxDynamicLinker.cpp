#include <OdRoot/OdRxDynamicLinker.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxDLinkerReactor.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdStaticRxObject.h>
#include <OdRoot/TqRootExtension.h>

#include "QtStrings.h"
#include "RxInternals.h"

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
using odroot::internal::toOdString;
using odroot::internal::toQString;

using GetApiVersionFn = void (*)(int&, int&, int&, int&);
using CreateModuleFn = OdRxModule* (*)(void*, const wchar_t*);

struct LoadedModule
{
    OdString name; // as first requested; what the module reports as its name
    QString key;   // lower-case file name the request resolved to
    void* handle;
    OdRxModule* module;
    int loads;
};

struct LoadedLibrary
{
    OdString name;
    int opens;
};

struct LinkerState
{
    std::vector<LoadedModule> modules; // in load order
    std::vector<OdSmartPtr<OdRxDLinkerReactor>> reactors;
    std::map<void*, LoadedLibrary> libraries;
    // The public operation being served, for the call log; "loadModule" when the
    // services' loader is called directly.
    const char* operation = "loadModule";
    bool loaderReached = false;
};

LinkerState& rxDynamicLinkerState()
{
    static LinkerState s_state;
    return s_state;
}

void logLine(const char* operation, const OdString& name, const char* outcome)
{
    const QString line =
        QStringLiteral("linker: %1 %2 %3")
            .arg(QLatin1String(operation), toQString(name), QLatin1String(outcome));
    standin::CallLog::add("odroot", line.toStdString());
}

template <class Fn> void notifyReactors(Fn fn)
{
    const std::vector<OdSmartPtr<OdRxDLinkerReactor>> reactors = rxDynamicLinkerState().reactors;
    for (const OdSmartPtr<OdRxDLinkerReactor>& reactor : reactors)
        fn(reactor.get());
}

// Folders searched, in order: TQ_MODULE_PATH, then the application's folder.
QStringList moduleFolders()
{
    QStringList folders;
    const QString path = QString::fromLocal8Bit(qgetenv("TQ_MODULE_PATH"));
    for (const QString& folder : path.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << QDir(folder).absolutePath();
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    return folders;
}

// The folders to search for a requested name: all module folders for a bare
// name; for a name with a folder, that folder only if it is a module folder.
QStringList foldersFor(const QString& requested)
{
    const QStringList folders = moduleFolders();
    if (!requested.contains(QLatin1Char('/')))
        return folders;
    const QString folder = QFileInfo(requested).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    for (const QString& candidate : folders)
    {
        if (QFileInfo(candidate).canonicalFilePath() == canonical && !canonical.isEmpty())
            return {candidate};
    }
    return {};
}

// First file, folder by folder, whose lower-case name is one of the wanted names.
// Names are compared before anything is asked of a file: every module the start loads,
// or looks for and lacks, walks the folders, and asking each entry whether it may be
// read was most of the walk. Of several spellings of one name the first in name order
// wins.
QString findFile(const QStringList& folders, const QStringList& wanted)
{
    for (const QString& folder : folders)
    {
        const QDir dir(folder);
        QString found;
        for (QDirIterator it(folder, QDir::Files); it.hasNext();)
        {
            it.next();
            const QString entry = it.fileName();
            if ((found.isEmpty() || entry.compare(found) < 0) && wanted.contains(entry.toLower()) &&
                it.fileInfo().isReadable())
                found = entry;
        }
        if (!found.isEmpty())
            return dir.absoluteFilePath(found);
    }
    return QString();
}

// Lower-case module file name for a request: the base without extension plus
// ".tx", unless the name already ends in ".tx" or ".so".
QString moduleKey(const OdString& name)
{
    const QString file = QFileInfo(toQString(name)).fileName().toLower();
    if (file.endsWith(QLatin1String(".tx")) || file.endsWith(QLatin1String(".so")))
        return file;
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? file.left(dot) : file) + QLatin1String(".tx");
}

int findLoaded(const QString& key)
{
    const std::vector<LoadedModule>& modules = rxDynamicLinkerState().modules;
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        if (modules[i].key == key)
            return int(i);
    }
    return -1;
}

int findLoaded(const OdRxModule* pModule)
{
    const std::vector<LoadedModule>& modules = rxDynamicLinkerState().modules;
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        if (modules[i].module == pModule)
            return int(i);
    }
    return -1;
}

OdError loadError(const OdString& text)
{
    // The description is the reason itself (file, dlerror text or API version).
    class Context : public OdErrorContext
    {
    public:
        explicit Context(const OdString& text) : m_text(text) {}
        OdString description() const override { return m_text; }
        OdResult code() const override { return eCantOpenFile; }

    private:
        OdString m_text;
    };
    return OdError(
        OdErrorContextPtr(new OdRxObjectImpl<Context, OdErrorContext>(text), kOdRxObjAttach).get());
}

// A refused or missing load: reactors and log, then null (silent) or the error.
OdRxModule* failLoad(const OdString& name, const char* outcome, const OdString& reason, bool silent)
{
    notifyReactors([&](OdRxDLinkerReactor* r) { r->rxAppLoadAborted(name); });
    logLine(rxDynamicLinkerState().operation, name, outcome);
    const OdError error = loadError(reason);
    if (!silent)
        throw error;
    odroot::internal::reportCaughtError(error, __FILE__, __LINE__);
    return nullptr;
}

OdString withReason(const OdString& name, const char* reason)
{
    return name + L": " + toOdString(QString::fromLocal8Bit(reason ? reason : "unknown error"));
}

class OdRxDynamicLinkerImpl : public OdRxDynamicLinker
{
public:
    void addReactor(OdRxDLinkerReactor* pReactor) override
    {
        if (!pReactor)
            return;
        auto& reactors = rxDynamicLinkerState().reactors;
        if (std::find(reactors.begin(), reactors.end(), pReactor) == reactors.end())
            reactors.emplace_back(pReactor);
    }

    void removeReactor(OdRxDLinkerReactor* pReactor) override
    {
        auto& reactors = rxDynamicLinkerState().reactors;
        reactors.erase(std::remove(reactors.begin(), reactors.end(), pReactor), reactors.end());
    }

    OdRxModulePtr loadModule(const OdString& name, bool silent) override
    {
        return load("loadModule", name, silent);
    }

    OdRxModulePtr loadApp(const OdString& name, bool silent) override
    {
        return load("loadApp", name, silent);
    }

    bool unloadModule(const OdString& name) override
    {
        const int i = findLoaded(moduleKey(name));
        if (i < 0)
        {
            logLine("unloadModule", name, "missing");
            return false;
        }
        LoadedModule& entry = rxDynamicLinkerState().modules[std::size_t(i)];
        if (--entry.loads > 0)
        {
            logLine("unloadModule", entry.name, "released");
            return true;
        }
        unloadThroughServices(entry.module);
        return true;
    }

    OdRxModulePtr getModule(const OdString& name) override
    {
        const int i = findLoaded(moduleKey(name));
        return i < 0 ? OdRxModulePtr()
                     : OdRxModulePtr(rxDynamicLinkerState().modules[std::size_t(i)].module);
    }

    OdUInt32 numModules() const override { return OdUInt32(rxDynamicLinkerState().modules.size()); }

    OdString moduleName(OdUInt32 index) const override
    {
        if (index >= rxDynamicLinkerState().modules.size())
            throw OdError_InvalidIndex();
        return rxDynamicLinkerState().modules[index].name;
    }

    void* loadLibrary(const OdString& name) override
    {
        const QString file = QFileInfo(toQString(name)).fileName();
        QString core = file;
        if (core.endsWith(QLatin1String(".so"), Qt::CaseInsensitive))
            core.chop(3);
        QStringList wanted{QStringLiteral("lib%1.so").arg(core).toLower()};
        if (core.startsWith(QLatin1String("lib"), Qt::CaseInsensitive) && core.size() > 3)
            wanted << QStringLiteral("lib%1.so").arg(core.mid(3)).toLower();
        const QStringList folders = foldersFor(toQString(name));
        const QString path = findFile(folders, wanted);
        if (path.isEmpty())
        {
            m_libraryError = folders.isEmpty()
                                 ? OdString(L"libraries open only from the module folder")
                                 : toOdString(QStringLiteral("no file %1 in the module folder (%2)")
                                                  .arg(wanted.first(), folders.join(QLatin1Char(':'))));
            logLine("loadLibrary", name, "missing");
            return nullptr;
        }
        // Bound at once, as the modules are: a symbol no library defines is a refusal
        // now, with its name, not the end of the program at the first call that needs it.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
        {
            const char* reason = dlerror();
            m_libraryError = toOdString(QString::fromLocal8Bit(reason != nullptr ? reason : "cannot be opened"));
            logLine("loadLibrary", name, "refused");
            return nullptr;
        }
        m_libraryError = OdString();
        LoadedLibrary& library = rxDynamicLinkerState().libraries[handle];
        if (library.opens++ == 0)
            library.name = name;
        logLine("loadLibrary", name, "ok");
        return handle;
    }

    void unloadLibrary(void* handle) override
    {
        auto it = rxDynamicLinkerState().libraries.find(handle);
        if (it == rxDynamicLinkerState().libraries.end())
            return;
        const OdString name = it->second.name;
        if (--it->second.opens == 0)
        {
            rxDynamicLinkerState().libraries.erase(it);
            notifyReactors([&](OdRxDLinkerReactor* r) { r->rxLibraryWillBeUnloaded(handle); });
        }
        dlclose(handle);
        logLine("unloadLibrary", name, "ok");
    }

    OdString libraryError() const override { return m_libraryError; }

    static void unloadThroughServices(OdRxModule* pModule)
    {
        if (OdRxSystemServices* services = odSystemServices())
            services->unloadModule(pModule);
        // A services object that does not pass the module on still gets it unloaded.
        if (findLoaded(pModule) >= 0)
            odroot::internal::unloadModuleFile(pModule);
    }

private:
    OdString m_libraryError;

    OdRxModulePtr load(const char* operation, const OdString& name, bool silent)
    {
        const int i = findLoaded(moduleKey(name));
        if (i >= 0)
        {
            LoadedModule& entry = rxDynamicLinkerState().modules[std::size_t(i)];
            ++entry.loads;
            logLine(operation, name, "ok");
            return OdRxModulePtr(entry.module);
        }
        const char* previousOperation = rxDynamicLinkerState().operation;
        rxDynamicLinkerState().operation = operation;
        rxDynamicLinkerState().loaderReached = false;
        OdRxModule* module = nullptr;
        try
        {
            OdRxSystemServices* services = odSystemServices();
            module = services ? services->loadModule(name, silent)
                              : odroot::internal::loadModuleFile(name, silent);
        }
        catch (...)
        {
            rxDynamicLinkerState().operation = previousOperation;
            throw;
        }
        rxDynamicLinkerState().operation = previousOperation;
        if (rxDynamicLinkerState().loaderReached)
            return OdRxModulePtr(module);
        if (module)
        {
            logLine(operation, name, "ok");
            return OdRxModulePtr(module);
        }
        // The services answered without the loader (a failure they remember).
        logLine(operation, name, "missing");
        if (!silent)
            throw loadError(withReason(name, "module was not loaded"));
        return OdRxModulePtr();
    }
};
} // namespace

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDynamicLinker, OdRxObject)

OdRxDynamicLinker* odrxDynamicLinker()
{
    static OdStaticRxObject<OdRxDynamicLinkerImpl> s_linker;
    return &s_linker;
}

OdRxModule* odroot::internal::loadModuleFile(const OdString& name, bool silent)
{
    rxDynamicLinkerState().loaderReached = true;
    const QString key = moduleKey(name);
    const int loaded = findLoaded(key);
    if (loaded >= 0)
    {
        LoadedModule& entry = rxDynamicLinkerState().modules[std::size_t(loaded)];
        ++entry.loads;
        logLine(rxDynamicLinkerState().operation, name, "ok");
        return entry.module;
    }

    notifyReactors([&](OdRxDLinkerReactor* r) { r->rxAppWillBeLoaded(name); });
    const QString path = findFile(foldersFor(toQString(name)), {key});
    if (path.isEmpty())
        return failLoad(name, "missing", withReason(name, "module file not found"), silent);

    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return failLoad(name, "refused", withReason(name, dlerror()), silent);

    auto getVersion = reinterpret_cast<GetApiVersionFn>(dlsym(handle, "odrxGetAPIVersion"));
    if (!getVersion)
    {
        const OdString reason = withReason(name, dlerror());
        dlclose(handle);
        return failLoad(name, "refused", reason, silent);
    }
    int major = 0, minor = 0, build = 0, revision = 0;
    getVersion(major, minor, build, revision);
    if (major != 3 || minor != 8)
    {
        dlclose(handle);
        const QString reason = QStringLiteral("API version %1.%2.%3.%4, 3.8 required")
                                   .arg(major)
                                   .arg(minor)
                                   .arg(build)
                                   .arg(revision);
        return failLoad(name, "refused", withReason(name, reason.toLocal8Bit().constData()),
                        silent);
    }
    auto create = reinterpret_cast<CreateModuleFn>(dlsym(handle, "odrxCreateModuleObject"));
    if (!create)
    {
        const OdString reason = withReason(name, dlerror());
        dlclose(handle);
        return failLoad(name, "refused", reason, silent);
    }
    OdRxModule* module = create(handle, name.c_str());
    if (!module)
    {
        dlclose(handle);
        return failLoad(name, "refused", withReason(name, "no module object"), silent);
    }

    rxDynamicLinkerState().modules.push_back(LoadedModule{name, key, handle, module, 1});
    try
    {
        module->initApp();
    }
    catch (...)
    {
        // A module whose start failed is taken out again before the error passes on.
        const int i = findLoaded(module);
        if (i >= 0)
            rxDynamicLinkerState().modules.erase(rxDynamicLinkerState().modules.begin() + i);
        module->deleteModule();
        dlclose(handle);
        notifyReactors([&](OdRxDLinkerReactor* r) { r->rxAppLoadAborted(name); });
        logLine(rxDynamicLinkerState().operation, name, "failed");
        throw;
    }
    logLine(rxDynamicLinkerState().operation, name, "ok");
    notifyReactors([&](OdRxDLinkerReactor* r) { r->rxAppLoaded(module); });
    return module;
}

void odroot::internal::unloadModuleFile(OdRxModule* pModule)
{
    const int i = findLoaded(pModule);
    if (i < 0)
        return;
    notifyReactors([&](OdRxDLinkerReactor* r) { r->rxAppWillBeUnloaded(pModule); });
    const LoadedModule entry = rxDynamicLinkerState().modules[std::size_t(i)];
    try
    {
        pModule->uninitApp();
    }
    catch (const OdError& error)
    {
        // The module goes away all the same; its error is reported, not raised.
        reportCaughtError(error, __FILE__, __LINE__);
    }
    pModule->deleteModule();
    const int still = findLoaded(pModule);
    if (still >= 0)
        rxDynamicLinkerState().modules.erase(rxDynamicLinkerState().modules.begin() + still);
    dlclose(entry.handle);
    logLine("unloadModule", entry.name, "unloaded");
    notifyReactors([&](OdRxDLinkerReactor* r) { r->rxAppUnloaded(entry.name); });
}

OdString odroot::internal::findModuleFile(const OdString& name)
{
    return toOdString(findFile(foldersFor(toQString(name)), {moduleKey(name)}));
}

void odroot::internal::unloadAllModules()
{
    while (!rxDynamicLinkerState().modules.empty())
    {
        LoadedModule& last = rxDynamicLinkerState().modules.back();
        last.loads = 0;
        OdRxDynamicLinkerImpl::unloadThroughServices(last.module);
    }
}

void odroot::internal::resetLinker()
{
    unloadAllModules();
    for (auto& [handle, library] : rxDynamicLinkerState().libraries)
    {
        for (int n = 0; n < library.opens; ++n)
            dlclose(handle);
    }
    rxDynamicLinkerState().libraries.clear();
    rxDynamicLinkerState().reactors.clear();
    rxDynamicLinkerState().operation = "loadModule";
}

void odroot::internal::reportCaughtError(const OdError& error, const char* file, int line)
{
    CTqRootExtension* extension = GetTqRootExtension();
    if (!extension)
        return;
    const OdString fileText(file);
    OdString lineText;
    lineText.format(L"%d", line);
    extension->ExceptionCallback(&error, &fileText, &lineText);
}
