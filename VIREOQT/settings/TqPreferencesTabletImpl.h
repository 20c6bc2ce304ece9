#pragma once
// The "preferences_tablet" group of a profile's preferences: one member per key of
// TqPreferencesTablet.def, loaded from and saved to the profile's settings store.
// Owned by value by CTqPreferencesImpl.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesTablet.h"

class CTqPreferencesTabletImpl : public CTqPreferencesTablet
{
public:
    static const CTqString s_GroupName;

    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    void Apply() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesTablet.def"
#undef TQ_PREFERENCE

private:
    static const CTqString& GroupName()
    {
        return s_GroupName;
    }

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesTablet.def"
#undef TQ_PREFERENCE
};
