/*
 * Defines the settings group name that the constructor passes to its base.
 */
#include "settings/TqModelSpacePreferencesPlotSettingsImpl.h"

const CTqString
    CTqModelSpacePreferencesPlotSettingsImpl::s_GroupName(L"preferences_plotsettings_model");
