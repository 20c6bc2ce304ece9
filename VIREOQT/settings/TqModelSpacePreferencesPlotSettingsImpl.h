#pragma once
// The plot settings a profile remembers for model-space layouts ("preferences_plotsettings_model").
// Owned by value by CTqPreferencesImpl, which hands it out from PlotSettings() when the active
// document's current layout is a model-space layout.

#include "settings/TqPreferencesPlotSettingsImpl.h"

class CTqModelSpacePreferencesPlotSettingsImpl : public CTqPreferencesPlotSettingsImpl
{
public:
    static const CTqString s_GroupName;

    CTqModelSpacePreferencesPlotSettingsImpl() : CTqPreferencesPlotSettingsImpl(s_GroupName) {}
};
