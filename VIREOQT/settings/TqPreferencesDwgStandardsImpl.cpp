/*
 * Moves the standards-checker group between its members and the settings store.
 */
#include "settings/TqPreferencesDwgStandardsImpl.h"

const CTqString CTqPreferencesDwgStandardsImpl::s_GroupName(L"preferences_dwgstandards");

void CTqPreferencesDwgStandardsImpl::Load(CTqSettingsImpl* settings)
{
// The macro is undefined after each pass because redefining it with a different body is
// ill-formed.
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesDwgStandards.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesDwgStandardsImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesDwgStandards.def"
#undef TQ_PREFERENCE
}
