/*
 * Persists the tool-bar group; CTqPreferencesImpl runs both methods after the point-entry group
 * and before the hatch group.
 */
#include "settings/TqPreferencesMatrixToolbarImpl.h"

const CTqString CTqPreferencesMatrixToolbarImpl::s_GroupName(L"preferences_matrixtoolbar");

void CTqPreferencesMatrixToolbarImpl::Load(CTqSettingsImpl* settings)
{
// The macro chosen here decides what each listed key expands to.
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesMatrixToolbar.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesMatrixToolbarImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesMatrixToolbar.def"
#undef TQ_PREFERENCE
}
