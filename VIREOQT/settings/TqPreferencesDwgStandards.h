#pragma once
// Drawing-standards preferences of a profile, kept for the outside standards checker.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesDwgStandardsImpl; reached through
// CTqPreferences::StandardCompliantDwg().

#include <Tq/CTqString.h>

class CTqPreferencesDwgStandards
{
public:
    virtual ~CTqPreferencesDwgStandards() = default;

    virtual bool GetIsAutomaticallyFixedOn() const = 0;
    virtual void SetIsAutomaticallyFixedOn(bool const& value) = 0;
    virtual bool GetIsShowIgnoredIssuesOn() const = 0;
    virtual void SetIsShowIgnoredIssuesOn(bool const& value) = 0;
    virtual CTqString GetPreferredDwsFile() const = 0;
    virtual void SetPreferredDwsFile(CTqString const& value) = 0;
};
