// Commands run for add-ons and the LISP engine: a list of tokens goes to the
// document's command road, as if typed, and its outcome comes back as a result code.

#include "commands/TqSendCommand.h"
#include "api/TqAPIImpl.h"
#include "app/TqAccess.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqCommandToken.h>
#include <Tq/CTqDatabase.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCommandStack.h>

namespace
{
constexpr int kNoRedraw = 1;

// 2D points become 3D points at the drawing's elevation.
void liftPoints(const OdResBufPtr& chain, const OdDbDatabase* database)
{
    const double elevation = database != nullptr ? database->getELEVATION() : 0.0;
    for (OdResBufPtr node = chain; !node.isNull(); node = node->next())
    {
        if (node->restype() != OdResBuf::kRtPoint)
            continue;
        const double* point = node->coords();
        const double x = point[0];
        const double y = point[1];
        node->setRestype(OdResBuf::kRt3dPoint);
        node->setCoords(x, y, elevation);
    }
}

// Whether the list's first item names a command no one knows, where it would start a
// command (no command of its own is running in the document): the command road only
// says so on the command line, and the caller must hear that nothing ran.
bool namesNoCommand(const CTqDocumentImpl& document, const OdResBufPtr& chain)
{
    if (chain.isNull() || chain->restype() != OdResBuf::kRtString)
        return false;
    for (unsigned i = 0; i < document.GetCommandStackDepth(); ++i)
    {
        const CTqCommandToken* token = document.GetCommandToken(i);
        if (token != nullptr && !token->IsLISP() && !token->IsLISPRegisteredCommand())
            return false;
    }
    const CTqString text = CTqString(chain->getString()).trim();
    const CTqCommandToken token(text, nullptr);
    const CTqString name = token.GetCommandName();
    if (text.empty() || text.find(L' ') >= 0 || token.IsLISP() || name.empty() || token.IsSetVarCommand() ||
        token.GetCommand() != nullptr)
        return false;
    // Hidden commands too, and those an unknown-command reactor defines when asked.
    if (!odedRegCmds()->lookupCmd(OdString(name)).isNull() ||
        !odedRegCmds()->lookupCmd(OdString(CTqString(L"_") + name)).isNull())
        return false;
    return odedFireUnknownCommand(odedRegCmds().get(), OdString(name), nullptr).isNull();
}

bool redrawWanted()
{
    CTqHostAppServices* host = TqHostServices();
    return host == nullptr || (host->getDEVOPTIONS() & kNoRedraw) == 0;
}
} // namespace

int CTqAPIImpl::ksx_cmdW(const ksx_resbufW* list)
{
    ResetZVERRNO();
    CTqDocumentImpl* document = GetDocument();
    if (document == nullptr)
        return tqres::kFailed;
    // A command may close the document, and this object with it, before the answer.
    const OdRxObjectPtr keep(static_cast<CTqCommandContextImpl*>(document));
    OdDbDatabase* database = document->GetDatabase();

    OdResBufPtr chain;
    if (GetResBufDDW(list, chain, 0) != tqres::kOk || chain.isNull())
        chain = OdResBuf::newRb(tqres::kCancel);
    liftPoints(chain, database);

    const auto* drawing = dynamic_cast<const CTqDatabase*>(database);
    const bool quiet = drawing == nullptr || drawing->getCMDECHO() == 0;
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bSuppressSystemOutput = quiet;
    settings.m_bSuppressCommandOutput = quiet;
    settings.m_bSuppressCommandNames = quiet;
    settings.m_bUCS = true;
    settings.m_bContinuousCommand = true;

    const bool unknown = namesNoCommand(*document, chain);
    const OdResBufPtr reply = TqSendCommand(true, document, &settings, chain);
    const int code = reply.isNull() ? tqres::kRtNone : reply->restype();
    int result = code == tqres::kRtNone || code == tqres::kOk ? tqres::kOk : code == tqres::kCancel ? tqres::kCancel : tqres::kFailed;
    if (unknown && result == tqres::kOk)
        result = tqres::kFailed;

    if (redrawWanted())
        document->Redraw();
    return result;
}
