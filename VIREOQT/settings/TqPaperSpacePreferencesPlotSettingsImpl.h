#pragma once
// The plot settings a profile remembers for paper-space layouts ("preferences_plotsettings_paper").
// Owned by value by CTqPreferencesImpl, which hands it out from PlotSettings() when the active
// document's current layout is a paper-space layout.

#include "settings/TqPreferencesPlotSettingsImpl.h"

class CTqPaperSpacePreferencesPlotSettingsImpl : public CTqPreferencesPlotSettingsImpl
{
public:
    static const CTqString s_GroupName;

    CTqPaperSpacePreferencesPlotSettingsImpl() : CTqPreferencesPlotSettingsImpl(s_GroupName) {}
};
