/*
 * Loads and saves the snap-marker group by expanding one key list twice, so both directions go
 * through the same keys in the same order.
 */
#include "settings/TqPreferencesDraftingImpl.h"

const CTqString CTqPreferencesDraftingImpl::s_GroupName(L"preferences_drafting");

void CTqPreferencesDraftingImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesDrafting.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesDraftingImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesDrafting.def"
#undef TQ_PREFERENCE
}
