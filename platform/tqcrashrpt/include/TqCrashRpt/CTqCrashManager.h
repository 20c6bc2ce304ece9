#pragma once
// The crash reporter's manager, owned by the library (GetCrashManager). The
// program installs its crash callback at start, names the files a report should
// carry and closes the manager after the event loop. This build writes no
// reports: every call is recorded in the call log.

#include <Tq/CTqString.h>

// Writes the program's crash files; answers true when the report may go on.
using CTqCrashCallback = bool (*)(void* context);

class CTqCrashManager
{
public:
    // appName: base name of argv[0]; categories: integers ended by 0 (may be null).
    bool install(const CTqString& appName, const CTqString& version, CTqCrashCallback callback,
                 const CTqString& identity1, const CTqString& identity2, const CTqString& identity3,
                 const int* categories, int flags, const CTqString& url,
                 const CTqString& messagesFolder, const CTqString& tempFolder,
                 const CTqString& proxyConfigFile, const CTqString& usageIdentity);
    void addFile(const CTqString& path, const CTqString& description);
    void close();

    // The callback given to install; null before.
    CTqCrashCallback callback() const { return m_callback; }

private:
    CTqCrashCallback m_callback = nullptr;
};

// The manager, or null when the crash reporter is not available (the default in
// this build; a test hook provides one).
CTqCrashManager* GetCrashManager();
