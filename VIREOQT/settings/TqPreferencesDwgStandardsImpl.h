#pragma once
// The "preferences_dwgstandards" group of a profile's preferences: one member per key of
// TqPreferencesDwgStandards.def, loaded from and saved to the profile's settings store.
// Owned by value by CTqPreferencesImpl.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesDwgStandards.h"

class CTqPreferencesDwgStandardsImpl : public CTqPreferencesDwgStandards
{
public:
    static const CTqString s_GroupName;

    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    void Apply() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesDwgStandards.def"
#undef TQ_PREFERENCE

private:
    static const CTqString& GroupName()
    {
        return s_GroupName;
    }

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesDwgStandards.def"
#undef TQ_PREFERENCE
};
