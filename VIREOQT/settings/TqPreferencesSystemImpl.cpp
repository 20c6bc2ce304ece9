#include "settings/TqPreferencesSystemImpl.h"

#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QTextDocument>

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
    CTqDocumentManager* manager = TqDocumentManager();
    if (!manager)
        return;
    // The count is asked again at each step: a document may close meanwhile.
    for (unsigned short index = 0; index < manager->GetDocumentCount(); ++index)
    {
        const auto* document = dynamic_cast<CTqDocumentImpl*>(manager->GetDocumentByIndex(index));
        if (QTextDocument* output = document ? document->GetOutputContent() : nullptr)
            output->setMaximumBlockCount(m_OutputMaxLineCount);
    }
}
