#pragma once
// Process-wide registrations of the kernel library and the accessors that read
// them. Each is null until the program registers an object; the program owns
// what it registers and unregisters it (with null) before destroying it.

#include <Tq/TqExport.h>

class CTqString;
class CTqSystemServices;
class CTqResources;
class CTqJWAPIHelper;
class CTqJWAPIManager;
class CTqDocument;
class CTqCIP;
class CTqCryptLib;

VOVUVOZI_EXPORT void SetTqSystemServices(CTqSystemServices* services);
VOVUVOZI_EXPORT CTqSystemServices* GetTqSystemServices();

VOVUVOZI_EXPORT void SetTqResources(CTqResources* resources);
VOVUVOZI_EXPORT CTqResources* GetTqResources();

// The program's automation helper, for the command libraries.
VOVUVOZI_EXPORT void SetJWAPIHelper(CTqJWAPIHelper* helper);
VOVUVOZI_EXPORT CTqJWAPIHelper* GetJWAPIHelper();

// The kernel's automation-interface manager: none in this library (tests may
// install one through standin::kernel::setJWAPIManager).
VOVUVOZI_EXPORT CTqJWAPIManager* GetTqJWAPIManager();

// Folders and file of the running program; read back through CTqUtils.
VOVUVOZI_EXPORT void SetApplicationDirPath(const CTqString& path);
VOVUVOZI_EXPORT void SetApplicationFilePath(const CTqString& path);
VOVUVOZI_EXPORT void SetWorkingDirPath(const CTqString& path);

// services -> document manager -> active document; null wherever the chain breaks.
VOVUVOZI_EXPORT CTqDocument* ACTIVE_DOCUMENT();

// The usage-reporting service: none in this library.
VOVUVOZI_EXPORT CTqCIP* GetTqCIP();

// The crypt library: present, but it deciphers and verifies nothing.
VOVUVOZI_EXPORT CTqCryptLib* GetCTqCryptLib();

// Assertion report of the kernel: written to the call log and as a Qt warning.
VOVUVOZI_EXPORT void VireoAssertFuncA(const char* file, int line, const char* expression,
                                      const char* text1, const char* text2);
// Reports of assertions are dropped while "ignore all" is on.
VOVUVOZI_EXPORT void SetIgnoreAll(bool ignore);
VOVUVOZI_EXPORT bool IsIgnoreAll();
// Whether the kernel's own assertion handling is in use (recorded only).
VOVUVOZI_EXPORT void UseCustomAssert(bool use);
VOVUVOZI_EXPORT bool IsCustomAssertUsed();
