/*
 * Persists the selection group, which has one accessor pair, through the same list expansion as
 * the larger groups, so further keys need no change here.
 */
#include "settings/TqPreferencesSelectionImpl.h"

const CTqString CTqPreferencesSelectionImpl::s_GroupName(L"preferences_selection");

void CTqPreferencesSelectionImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesSelection.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesSelectionImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesSelection.def"
#undef TQ_PREFERENCE
}
