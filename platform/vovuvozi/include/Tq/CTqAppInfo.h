#pragma once
// One add-on application as the registry keeps it: kind, load reasons, names, status.
// The program's registry (CTqApplicationsImpl) creates and owns the entries; the
// C-level interface and add-ons read them. Run-time class; slot order as declared.

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <OdRoot/OdRxObject.h>

#include <vector>

class CTqDocument;
class CTqSettings;

class VOVUVOZI_EXPORT CTqAppInfo : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CTqAppInfo);

    enum _ApplicationType
    {
        kTypeUnknown = 0,
        kTypeExtendedApi = 1,
        kTypeLisp = 2,
        kTypeDll = 4,
        kTypeTx = 8
    };

    enum _LoadReasons
    {
        kReasonProxy = 1,
        kReasonStartup = 2,
        kReasonCommand = 4,
        kReasonLoad = 8,
        kReasonDisable = 16,
        kReasonTransparent = 32
    };

    enum _Status
    {
        kStatusNotLoaded = 1,
        kStatusLoaded = 2,
        kStatusDefined = 3,
        kStatusFailed = 4
    };

    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;
    virtual int GetLoadReasons() const = 0;
    virtual void SetLoadReasons(int reasons) = 0;
    virtual CTqString GetFileName() const = 0;
    virtual void SetFileName(const CTqString& fileName) = 0;
    virtual CTqString GetAppName() const = 0;
    virtual void SetAppName(const CTqString& name) = 0;
    virtual CTqString GetAppDesc() const = 0;
    virtual void SetAppDesc(const CTqString& description) = 0;
    virtual void SetManaged(bool managed) = 0;
    virtual bool IsManaged() const = 0;
    virtual bool Load(CTqSettings* settings, const CTqString& key) = 0;
    virtual bool Save(CTqSettings* settings, const CTqString& key) = 0;
    virtual void SetGlobalCommandNames(const std::vector<CTqString>& names) = 0;
    virtual void GetGlobalCommandNames(std::vector<CTqString>& names) const = 0;
    virtual void SetLocalCommandNames(const std::vector<CTqString>& names) = 0;
    virtual void GetLocalCommandNames(std::vector<CTqString>& names) const = 0;
    virtual void SetGroupNames(const std::vector<CTqString>& names) = 0;
    virtual void GetGroupNames(std::vector<CTqString>& names) const = 0;
    virtual int GetStatus() const = 0;
    virtual void SetStatus(int status) = 0;
    virtual bool Load(CTqDocument* document) = 0;
    virtual bool Unload(CTqDocument* document) = 0;
};
