#pragma once
// The "preferences_matrixtoolbar" group of a profile's preferences: one member per key of
// TqPreferencesMatrixToolbar.def, loaded from and saved to the profile's settings store.
// Owned by value by CTqPreferencesImpl.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesMatrixToolbar.h"

class CTqPreferencesMatrixToolbarImpl : public CTqPreferencesMatrixToolbar
{
public:
    static const CTqString s_GroupName;

    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    void Apply() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesMatrixToolbar.def"
#undef TQ_PREFERENCE

private:
    static const CTqString& GroupName()
    {
        return s_GroupName;
    }

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesMatrixToolbar.def"
#undef TQ_PREFERENCE
};
