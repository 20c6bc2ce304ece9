#pragma once
// The "preferences_system" group of a profile's preferences: one member per key of
// TqPreferencesSystem.def, loaded from and saved to the profile's settings store. Three keys
// are read and never written. Owned by value by CTqPreferencesImpl.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesSystem.h"

class CTqPreferencesSystemImpl : public CTqPreferencesSystem
{
public:
    static const CTqString s_GroupName;

    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    void Apply() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesSystem.def"
#undef TQ_PREFERENCE

private:
    static const CTqString& GroupName()
    {
        return s_GroupName;
    }

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesSystem.def"
#undef TQ_PREFERENCE
};
