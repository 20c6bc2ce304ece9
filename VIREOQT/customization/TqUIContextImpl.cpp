#include "customization/TqUIContextImpl.h"

#include "app/TqApplication.h"
#include "commands/TqSendCommand.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqSystemServices.h>

bool CTqUIContextImpl::OnCommand(CTqUIItemDefinitionImpl* definition)
{
    if (!definition || definition->IsObsolete())
        return false;
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    if (!document && definition->IsDocumentRequired())
        return false;
    CTqApplication* application = GetApp();
    if (!application || !application->GetMainFrameImpl())
        return false;
    if (document && !document->baseDatabase())
        return false;
    const CTqString command = definition->GetCommand();
    const CTqSystemServices::CTqExpressionParserData settings;
    TqSendCommand(false, document, &settings, 1000, command.wide_str(), 5000);
    return true;
}

CTqUIMenuItemImpl* CTqUIContextImpl::GetMenuContext(const CTqString&, const OdArray<OdDbObjectId>&)
{
    return nullptr;
}

void CTqUIContextImpl::OnUpdateMenu() {}
