/*
 * Filters a command definition, works out how its text is to be parsed, and sends that text to the
 * active drawing. OnCommand leaves early on whatever cannot run, then pairs the command text with
 * the result of ParserSettings. Nothing is kept between calls, so the settings follow the host's
 * present state each time.
 */
#include "customization/TqUIContextImpl.h"

#include "commands/TqSendCommand.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

bool CTqUIContextImpl::OnCommand(CTqUIItemDefinition* item)
{
    // The cast yields null both for a null item and for another implementation of the interface,
    // so the test below covers both.
    auto* definition = dynamic_cast<CTqUIItemDefinitionImpl*>(item);
    if (!definition || definition->IsObsolete())
        return false;
    CTqDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
    if (!document && definition->IsDocumentRequired())
        return false;
    // A drawing being opened or closed has no database to run the command in.
    if (document && !document->baseDatabase())
        return false;
    const CTqString command = definition->GetCommand();
    const CTqSystemServices::CTqExpressionParserData settings = ParserSettings(*definition);
    // The document may still be null here, for a definition that needs no drawing.
    TqSendCommand(false, document, &settings, 1000, command.wide_str(), 5000);
    return true;
}

CTqSystemServices::CTqExpressionParserData
CTqUIContextImpl::ParserSettings(const CTqUIItemDefinitionImpl& definition)
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
    // Just the bit of value 2 counts: MENUECHO 3 gives 3 & 2 = 2 and is quiet, 1 gives 0 and is
    // not. Without host services the output stays on.
    const bool quiet = host && (host->getMENUECHO() & 2) != 0;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bSuppressSystemOutput = quiet;
    settings.m_bSuppressCommandOutput = quiet;
    settings.m_bIgnoreWhiteSpace = false;
    // Deselecting is a hidden command that menus and tool bars must still reach.
    settings.m_bHiddenCommandsNotAllowed = definition.GetId() != CTqString(L"ID_DESELECTALL");
    return settings;
}

CTqUIMenuItem* CTqUIContextImpl::GetMenuContext(const CTqString&, const OdArray<OdDbObjectId>&)
{
    return nullptr;
}

void CTqUIContextImpl::OnUpdateMenu() {}
