#pragma once
// Pack-and-go preferences of a profile (packaging a drawing with its files), kept for
// the outside module that packages drawings.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesPackAndGoImpl; reached through CTqPreferences::PackAndGo().

#include <Tq/CTqString.h>

class CTqPreferencesPackAndGo
{
public:
    virtual ~CTqPreferencesPackAndGo() = default;

    virtual unsigned short GetPackageType() const = 0;
    virtual void SetPackageType(unsigned short const& value) = 0;
    virtual unsigned short GetSaveFormat() const = 0;
    virtual void SetSaveFormat(unsigned short const& value) = 0;
    virtual CTqString GetDestFolder() const = 0;
    virtual void SetDestFolder(CTqString const& value) = 0;
    virtual CTqString GetDestFile() const = 0;
    virtual void SetDestFile(CTqString const& value) = 0;
    virtual unsigned short GetDestAction() const = 0;
    virtual void SetDestAction(unsigned short const& value) = 0;
    virtual unsigned short GetFilePathOption() const = 0;
    virtual void SetFilePathOption(unsigned short const& value) = 0;
    virtual CTqString GetRootFolder() const = 0;
    virtual void SetRootFolder(CTqString const& value) = 0;
    virtual bool GetBindXRef() const = 0;
    virtual void SetBindXRef(bool const& value) = 0;
    virtual unsigned short GetBindType() const = 0;
    virtual void SetBindType(unsigned short const& value) = 0;
    virtual bool GetPurgeDatabase() const = 0;
    virtual void SetPurgeDatabase(bool const& value) = 0;
    virtual bool GetIncludeFont() const = 0;
    virtual void SetIncludeFont(bool const& value) = 0;
    virtual bool GetIncludeUnloadedReferences() const = 0;
    virtual void SetIncludeUnloadedReferences(bool const& value) = 0;
    virtual bool GetIncludePrintConfigs() const = 0;
    virtual void SetIncludePrintConfigs(bool const& value) = 0;
    virtual CTqString GetSearchPath() const = 0;
    virtual void SetSearchPath(CTqString const& value) = 0;
};
