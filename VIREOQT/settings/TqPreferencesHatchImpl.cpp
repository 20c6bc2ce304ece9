/*
 * Persists the hatch group, with the key list expanded once for reading and once for writing.
 */
#include "settings/TqPreferencesHatchImpl.h"

const CTqString CTqPreferencesHatchImpl::s_GroupName(L"preferences_hatch");

void CTqPreferencesHatchImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesHatch.def"
#undef TQ_PREFERENCE
}

// Const, so writing out cannot alter the loaded values.
void CTqPreferencesHatchImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesHatch.def"
#undef TQ_PREFERENCE
}
