/*
 * Reads and writes the point-entry group through one shared key list.
 */
#include "settings/TqPreferencesEnterpointImpl.h"

// Part of the stored format: after a rename, values saved under the old group would load as
// defaults.
const CTqString CTqPreferencesEnterpointImpl::s_GroupName(L"preferences_enterpoint");

void CTqPreferencesEnterpointImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesEnterpoint.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesEnterpointImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesEnterpoint.def"
#undef TQ_PREFERENCE
}
