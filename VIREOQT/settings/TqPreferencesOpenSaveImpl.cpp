/*
 * Persists the open-and-save group from a single key list, so a key added to that list is picked
 * up by Load and Save together.
 */
#include "settings/TqPreferencesOpenSaveImpl.h"

const CTqString CTqPreferencesOpenSaveImpl::s_GroupName(L"preferences_opensave");

void CTqPreferencesOpenSaveImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesOpenSave.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesOpenSaveImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesOpenSave.def"
#undef TQ_PREFERENCE
}
