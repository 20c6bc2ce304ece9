#include "settings/TqPreferencesSystemImpl.h"

const CTqString CTqPreferencesSystemImpl::s_GroupName(L"preferences_system");

void CTqPreferencesSystemImpl::Load(CTqSettingsImpl* settings)
{
#define TQ_PREFERENCE TQ_PREFERENCE_LOAD
#include "settings/TqPreferencesSystem.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesSystemImpl::Save(CTqSettingsImpl* settings) const
{
#define TQ_PREFERENCE TQ_PREFERENCE_SAVE
#include "settings/TqPreferencesSystem.def"
#undef TQ_PREFERENCE
}

void CTqPreferencesSystemImpl::SetOutputMaxLineCount(int const& value)
{
    // Applied to the open documents even when unchanged, without the 25..4096 bounds that a
    // new document applies to itself.
    m_OutputMaxLineCount = value;
    // TODO [M10]: for every open document (document manager by index, the count asked again
    // each step) set the maximum block count of its command-output text to the value.
}
