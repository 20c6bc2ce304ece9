#pragma once
// The registry of add-on applications as the C-level interface and add-ons see it:
// the entries, the start-up suite, loading and unloading by name, and the texts of
// application-file dialogs. The services object hands out the program's registry
// (GetTqApplications). Slot order as declared.

#include <Tq/CTqString.h>

#include <vector>

class CTqAppInfo;
class CTqDocument;

class CTqApplications
{
public:
    virtual ~CTqApplications() = default;

    virtual void GetStartupSuite(std::vector<CTqAppInfo*>& list) = 0;
    virtual void GetApplicationsByDocument(CTqDocument* document,
                                           std::vector<CTqAppInfo*>& list) = 0;
    virtual void GetExtendedApiModules(std::vector<CTqAppInfo*>& list) = 0;
    // The entry, found or added, after an attempt to load it; read its status.
    virtual CTqAppInfo* LoadApplication(CTqDocument* document, const CTqString& name) = 0;
    virtual bool UnloadApplication(CTqDocument* document, const CTqString& name) = 0;
    virtual CTqAppInfo* FindApplication(const CTqString& name) = 0;
    virtual int GetAppCount() const = 0;
    virtual CTqAppInfo* GetAppInfo(int index) const = 0;
    // Description and patterns separated by "&", the list closed by a further "&".
    virtual CTqString FormatsFilterString() const = 0;
    virtual CTqString DefaultFormat() const = 0;
    virtual CTqString FileDescription(const CTqString& fileName) const = 0;
};
