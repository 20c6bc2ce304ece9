/*
 * Expands one key table twice, so that loading and saving cover the same keys under one group
 * name.
 */
#include "settings/TqPreferencesDesignResourcesImpl.h"

const CTqString CTqPreferencesDesignResourcesImpl::s_GroupName(L"preferences_designresources");

// Without a store, each key takes its load default.
void CTqPreferencesDesignResourcesImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesDesignResources.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesDesignResourcesImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesDesignResources.def"
#undef TQ_PREFERENCE
}
