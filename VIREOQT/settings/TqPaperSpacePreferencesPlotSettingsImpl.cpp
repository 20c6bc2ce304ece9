/*
 * Defines the settings group name that the constructor passes to its base.
 */
#include "settings/TqPaperSpacePreferencesPlotSettingsImpl.h"

const CTqString
    CTqPaperSpacePreferencesPlotSettingsImpl::s_GroupName(L"preferences_plotsettings_paper");
