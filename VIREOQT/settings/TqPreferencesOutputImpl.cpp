/*
 * Persists the output and plot-stamp group by running its key list through the load macro, then
 * through the save macro in a separate method.
 */
#include "settings/TqPreferencesOutputImpl.h"

const CTqString CTqPreferencesOutputImpl::s_GroupName(L"preferences_output");

void CTqPreferencesOutputImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesOutput.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesOutputImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesOutput.def"
#undef TQ_PREFERENCE
}
