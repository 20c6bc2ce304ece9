#pragma once
// Open-and-save preferences of a profile: drawing recovery, save format, templates.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesOpenSaveImpl; reached through CTqPreferences::OpenSave().

#include <Tq/CTqString.h>

class CTqPreferencesOpenSave
{
public:
    virtual ~CTqPreferencesOpenSave() = default;

    virtual bool GetFullCRCValidation() const = 0;
    virtual void SetFullCRCValidation(bool const& value) = 0;
    virtual CTqString GetTempFileExtension() const = 0;
    virtual void SetTempFileExtension(CTqString const& value) = 0;
    virtual int GetProxyImage() const = 0;
    virtual void SetProxyImage(int const& value) = 0;
    virtual bool GetAutoAudit() const = 0;
    virtual void SetAutoAudit(bool const& value) = 0;
    virtual int GetSaveAsType() const = 0;
    virtual void SetSaveAsType(int const& value) = 0;
    virtual bool GetTryRecovery() const = 0;
    virtual void SetTryRecovery(bool const& value) = 0;
    virtual bool GetUseOriginalFormat() const = 0;
    virtual void SetUseOriginalFormat(bool const& value) = 0;
    virtual int GetForceOpenWithCodepage() const = 0;
    virtual void SetForceOpenWithCodepage(int const& value) = 0;
    virtual bool GetForceOpenWithCtbPrintMode() const = 0;
    virtual void SetForceOpenWithCtbPrintMode(bool const& value) = 0;
    virtual CTqString GetMetricTemplate() const = 0;
    virtual void SetMetricTemplate(CTqString const& value) = 0;
    virtual CTqString GetImperialTemplate() const = 0;
    virtual void SetImperialTemplate(CTqString const& value) = 0;
};
