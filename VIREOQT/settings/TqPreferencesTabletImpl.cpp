#include "settings/TqPreferencesTabletImpl.h"

const CTqString CTqPreferencesTabletImpl::s_GroupName(L"preferences_tablet");

void CTqPreferencesTabletImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesTablet.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesTabletImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesTablet.def"
#undef TQ_PREFERENCE
}
