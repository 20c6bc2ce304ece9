/*
 * Persists the pack-and-go group from its key list.
 */
#include "settings/TqPreferencesPackAndGoImpl.h"

const CTqString CTqPreferencesPackAndGoImpl::s_GroupName(L"preferences_packandgo");

void CTqPreferencesPackAndGoImpl::Load(CTqSettingsImpl* settings)
{
// The same list generates the accessors; an interface key left out would keep the class abstract
// and stop CTqPreferencesImpl compiling.
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesPackAndGo.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesPackAndGoImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesPackAndGo.def"
#undef TQ_PREFERENCE
}
