#pragma once
// The "preferences_display" group of a profile's preferences: one member per key of
// TqPreferencesDisplay.def, loaded from and saved to the profile's settings store. The one
// group whose setters act on the user interface at once and whose Apply() does something;
// the profile manager calls Apply() when another profile becomes current. Owned by value by
// CTqPreferencesImpl.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesDisplay.h"

class CTqPreferencesDisplayImpl : public CTqPreferencesDisplay
{
public:
    static const CTqString s_GroupName;

    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    // Brings the tool bars and the command window in line with this group.
    void Apply();

    // Rebuild the tool bars with the icon size of the button-size keys; nothing before the
    // main window exists. The three do the same.
    void ApplyUseLargeToolbarsButtons();
    void ApplySmallToolbarsIconSize() { ApplyUseLargeToolbarsButtons(); }
    void ApplyLargeToolbarsIconSize() { ApplyUseLargeToolbarsButtons(); }
    void ApplyColorComboBoxSortMode() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesDisplay.def"
#undef TQ_PREFERENCE

private:
    static const CTqString& GroupName()
    {
        return s_GroupName;
    }

    // The command window reads its colours and font from the current profile.
    void UpdateCommandWindow();

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesDisplay.def"
#undef TQ_PREFERENCE
};
