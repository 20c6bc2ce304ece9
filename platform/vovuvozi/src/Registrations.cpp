// Process-wide registrations of the kernel and the accessors built on them.

#include <Tq/TqRegistrations.h>

#include "KernelState.h"

#include <Tq/CTqCryptLib.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>

#include <StandIn/CallLog.h>

#include <QtGlobal>

namespace tqkernel
{

State& state()
{
    static State s;
    return s;
}

} // namespace tqkernel

void SetTqSystemServices(CTqSystemServices* services)
{
    tqkernel::state().services = services;
}

CTqSystemServices* GetTqSystemServices()
{
    return tqkernel::state().services;
}

void SetTqResources(CTqResources* resources)
{
    tqkernel::state().resources = resources;
}

CTqResources* GetTqResources()
{
    return tqkernel::state().resources;
}

void SetJWAPIHelper(CTqJWAPIHelper* helper)
{
    tqkernel::state().jwapiHelper = helper;
}

CTqJWAPIHelper* GetJWAPIHelper()
{
    return tqkernel::state().jwapiHelper;
}

CTqJWAPIManager* GetTqJWAPIManager()
{
    return tqkernel::state().jwapiManager;
}

void SetApplicationDirPath(const CTqString& path)
{
    tqkernel::state().applicationDirPath = path;
}

void SetApplicationFilePath(const CTqString& path)
{
    tqkernel::state().applicationFilePath = path;
}

void SetWorkingDirPath(const CTqString& path)
{
    tqkernel::state().workingDirPath = path;
}

CTqDocument* ACTIVE_DOCUMENT()
{
    CTqSystemServices* services = GetTqSystemServices();
    if (services == nullptr)
        return nullptr;
    CTqDocumentManager* manager = services->GetTqDocumentManager();
    return manager != nullptr ? manager->GetActiveDocument() : nullptr;
}

CTqCIP* GetTqCIP()
{
    return tqkernel::state().cip;
}

CTqCryptLib* GetCTqCryptLib()
{
    static CTqCryptLib cryptLib;
    return &cryptLib;
}

void VireoAssertFuncA(const char* file, int line, const char* expression, const char* text1,
                      const char* text2)
{
    if (tqkernel::state().ignoreAllAsserts)
        return;
    auto text = [](const char* s) { return std::string(s != nullptr ? s : ""); };
    const std::string report = "assert " + text(expression) + " at " + text(file) + ":" +
                               std::to_string(line) + " " + text(text1) + " " + text(text2);
    standin::CallLog::add("kernel", report);
    qWarning("%s", report.c_str());
}

void SetIgnoreAll(bool ignore)
{
    tqkernel::state().ignoreAllAsserts = ignore;
}

bool IsIgnoreAll()
{
    return tqkernel::state().ignoreAllAsserts;
}

void UseCustomAssert(bool use)
{
    tqkernel::state().customAssert = use;
}

bool IsCustomAssertUsed()
{
    return tqkernel::state().customAssert;
}

bool CTqCryptLib::Decipher(const QByteArray&, const QByteArray&, QByteArray& out)
{
    out.clear();
    return false;
}

bool CTqCryptLib::Verify(const QByteArray&, const QByteArray&)
{
    return false;
}
