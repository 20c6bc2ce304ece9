#pragma once
// The "preferences_packandgo" group of a profile's preferences: one member per key of
// TqPreferencesPackAndGo.def, loaded from and saved to the profile's settings store.
// Owned by value by CTqPreferencesImpl.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesPackAndGo.h"

class CTqPreferencesPackAndGoImpl : public CTqPreferencesPackAndGo
{
public:
    static const CTqString s_GroupName;

    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    void Apply() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesPackAndGo.def"
#undef TQ_PREFERENCE

private:
    static const CTqString& GroupName()
    {
        return s_GroupName;
    }

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesPackAndGo.def"
#undef TQ_PREFERENCE
};
