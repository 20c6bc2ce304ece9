#pragma once
// Point-entry preferences of a profile.
// Outside modules call it by virtual slot: getter then setter per key, in this fixed order.
// Implemented by CTqPreferencesEnterpointImpl; reached through CTqPreferences::Enterpoint().

#include <Tq/CTqString.h>

class CTqPreferencesEnterpoint
{
public:
    virtual ~CTqPreferencesEnterpoint() = default;

    virtual bool GetRemainOnScreen() const = 0;
    virtual void SetRemainOnScreen(bool const& value) = 0;
    virtual bool GetAngDistTogether() const = 0;
    virtual void SetAngDistTogether(bool const& value) = 0;
    virtual bool GetPresetRelativePoint() const = 0;
    virtual void SetPresetRelativePoint(bool const& value) = 0;
};
