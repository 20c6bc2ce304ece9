#include "settings/TqPreferencesUserImpl.h"

const CTqString CTqPreferencesUserImpl::s_GroupName(L"preferences_user");

void CTqPreferencesUserImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesUser.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesUserImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesUser.def"
#undef TQ_PREFERENCE
}
