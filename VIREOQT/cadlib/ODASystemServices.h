#pragma once
// The program's system services for the CAD library: one per process, a member of the
// services object, handed to odInitialize at the CAD-library start. Adds a cache of
// loaded modules (with a status-bar note while one loads), file access through the
// kernel library, warnings on the command line and the texts of the message codes.

#include <Tq/CTqString.h>

#include <OdRoot/OdRxSystemServices.h>

#include <map>
#include <mutex>

class CODASystemServices : public OdRxSystemServices
{
public:
    CODASystemServices() = default;
    ~CODASystemServices() override = default;

    OdStreamBufPtr createFile(const OdString& path, Oda::FileAccessMode accessMode,
                              Oda::FileShareMode shareMode,
                              Oda::FileCreationDisposition creation) override;
    bool accessFile(const OdString& path, int mode) override;
    OdInt64 getFileCTime(const OdString& path) override;
    OdInt64 getFileMTime(const OdString& path) override;
    OdInt64 getFileSize(const OdString& path) override;
    OdString formatMessage(unsigned int code, va_list* argList = nullptr) override;
    OdCodePageId systemCodePage() const override;
    OdRxModule* loadModule(const OdString& moduleFileName, bool silent = true) override;
    void unloadModule(OdRxModule* pModule) override;
    OdString findModule(const OdString& moduleFileName) override;
    using OdRxSystemServices::warning;
    void warning(const char* warnVisGroup, const OdString& message) override;
    // No solid modeller in this build.
    OdResult initModelerLibrary() override;
    OdResult uninitModelerLibrary() override;

    // The name under which a module is asked for; unchanged.
    CTqString createModuleName(const CTqString& name) const { return name; }

protected:
    // The CAD library's own loader and unloader, which the cache sits in front of.
    virtual OdRxModule* libraryLoadModule(const OdString& key, bool silent);
    virtual void libraryUnloadModule(OdRxModule* pModule);

private:
    // Requested name -> module; null records a load that failed and is not retried.
    // The library may load modules from several threads: the cache and the
    // assertion-handler switch are guarded together.
    std::map<OdString, OdRxModule*> m_modules;
    std::recursive_mutex m_mutex;
};
