/*
 * Persists both plot-settings groups with one body; the group name given to the constructor keeps
 * the model-space and paper-space values apart.
 */
#include "settings/TqPreferencesPlotSettingsImpl.h"

void CTqPreferencesPlotSettingsImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesPlotSettings.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesPlotSettingsImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesPlotSettings.def"
#undef TQ_PREFERENCE
}
