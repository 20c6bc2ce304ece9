#pragma once
// The services through which the CAD library opens and inspects files, formats
// its messages, learns the code page and loads its modules. The program derives
// its own services object and hands it to odInitialize; the base gives working
// defaults (QFile streams, short built-in messages, the dynamic linker).

#include <OdRoot/OdCodePageId.h>
#include <OdRoot/OdFileModes.h>
#include <OdRoot/OdResult.h>
#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdStreamBuf.h>
#include <OdRoot/OdString.h>

#include <cstdarg>

class OdRxModule;

class OdRxSystemServices : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxSystemServices);

public:
    // Virtual slots after those of OdRxObject, in this order.
    // A read stream (kFileRead alone) or a write stream; failures raise OdError.
    virtual OdStreamBufPtr createFile(const OdString& path,
                                      Oda::FileAccessMode accessMode = Oda::kFileRead,
                                      Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                      Oda::FileCreationDisposition creation = Oda::kOpenExisting);
    // Whether the file exists and allows the access bits of mode (0 = exists).
    virtual bool accessFile(const OdString& path, int mode);
    // Seconds since 1970 (UTC); -1 when the file does not exist.
    virtual OdInt64 getFileCTime(const OdString& path);
    virtual OdInt64 getFileMTime(const OdString& path);
    // Bytes; -1 when the file does not exist.
    virtual OdInt64 getFileSize(const OdString& path);
    // Text of a message code, formatted with *argList when given.
    virtual OdString formatMessage(unsigned int code, va_list* argList = 0);
    // formatMessage with the arguments given here.
    virtual OdString formatMsg(unsigned int code, ...);
    virtual OdCodePageId systemCodePage() const;
    // A new version-4 GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
    virtual OdString createGuid();
    // The three module slots default to the dynamic linker (OdRxDynamicLinker.h).
    virtual OdRxModule* loadModule(const OdString& moduleFileName, bool silent = true);
    virtual void unloadModule(OdRxModule* pModule);
    // Full path of the module file the name resolves to, empty when none.
    virtual OdString findModule(const OdString& moduleFileName);
    virtual void warning(const OdString& message);
    virtual void warning(const char* warnVisGroup, const OdString& message);
    virtual OdResult initModelerLibrary();
    virtual OdResult uninitModelerLibrary();
};

using OdRxSystemServicesPtr = OdSmartPtr<OdRxSystemServices>;
