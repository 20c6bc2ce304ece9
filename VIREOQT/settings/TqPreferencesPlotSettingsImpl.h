#pragma once
// The keys, accessors, load and save shared by the two plot-settings groups of a profile's
// preferences (TqPreferencesPlotSettings.def). The model-space and paper-space classes derive
// from it and differ only in the settings group they persist to.

#include "settings/TqPreferenceKind.h"
#include "settings/TqPreferencesPlotSettings.h"

class CTqPreferencesPlotSettingsImpl : public CTqPreferencesPlotSettings
{
public:
    void Load(CTqSettingsImpl* settings);
    void Save(CTqSettingsImpl* settings) const;
    void Apply() {}

#define TQ_PREFERENCE TQ_PREFERENCE_ACCESSORS
#include "settings/TqPreferencesPlotSettings.def"
#undef TQ_PREFERENCE

protected:
    explicit CTqPreferencesPlotSettingsImpl(const CTqString& groupName) : m_GroupName(groupName) {}

private:
    const CTqString& GroupName() const
    {
        return m_GroupName;
    }

    CTqString m_GroupName;

#define TQ_PREFERENCE TQ_PREFERENCE_MEMBER
#include "settings/TqPreferencesPlotSettings.def"
#undef TQ_PREFERENCE
};
