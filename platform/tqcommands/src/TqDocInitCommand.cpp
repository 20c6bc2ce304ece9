#include "TqDocInitCommand.h"
#include "TqModuleCommand.h"

#include "TqCommandItems.h"
#include "TqSheetViewports.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdResBuf.h>

namespace
{
constexpr int kOpen = 41;
constexpr int kNew = 42;

bool isPassedOnOpen(int mode)
{
    return mode == 32 || mode == 34 || mode == 35 || mode == 36 || mode == 45;
}
} // namespace

const OdString CTqDocInitCommand::groupName() const
{
    return OdString(L"TQCOMMANDS");
}

const OdString CTqDocInitCommand::globalName() const
{
    return OdString(L"DOCINIT");
}

// Once the drawing is in place the parser runs the document's start-up suite (LISP start-up,
// add-ons, the start-up script), which is what the high bit asks for. The program sends
// the command itself: it is neither echoed on the command line nor kept as the command
// that an empty input repeats.
OdInt32 CTqDocInitCommand::flags() const
{
    return static_cast<OdInt32>(CTqCommand::kHidden | OdEdCommand::kNoHistory |
                                OdEdCommand::kDocumentStartup);
}

void CTqDocInitCommand::execute(OdEdCommandContext* context)
{
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    CTqDocument* document = commandContext != nullptr ? commandContext->GetTqDocument() : nullptr;
    CTqDocumentManager* manager = CTqModuleCommand::DocumentManager();
    if (document == nullptr || manager == nullptr)
        throw OdError(eInvalidInput);

    CTqCommandItems items;
    const int kind = items.integer();
    CTqDocRequest request;
    request.document = document;
    request.documentNumber = items.integer();
    request.extra = items.integer();
    CTqDocument* filled = nullptr;
    if (kind == kOpen)
    {
        const int codePage = items.integer();
        request.mode = CTqDocRequest::kOpenCallback;
        request.flags = items.integer();
        const CTqString password = items.text();
        items.text();
        const CTqString fileName = items.text();
        items.end();
        OdCodePageId page = static_cast<OdCodePageId>(codePage);
        filled = manager->OpenDocument(fileName, codePage < 0 ? nullptr : &page, request,
                                       OdString(password));
    }
    else if (kind == kNew)
    {
        items.integer();
        request.mode = CTqDocRequest::kNewCallback;
        request.flags = items.integer();
        const CTqString text = items.text();
        const CTqString drawingName = items.text();
        const CTqString templateFile = items.text();
        items.end();
        filled = manager->NewDocument(templateFile, request, OdString(text), drawingName);
    }
    else if (isPassedOnOpen(kind))
    {
        // The handed-on open modes open their file as a plain open does.
        request.mode = CTqDocRequest::kOpenCallback;
        const CTqString fileName = items.optionalText();
        filled = manager->OpenDocument(fileName, nullptr, request, OdString());
    }
    else
    {
        // The handed-on new modes make a drawing without a template.
        request.mode = CTqDocRequest::kNewCallback;
        filled = manager->NewDocument(CTqString(L""), request, OdString(), CTqString(L""));
    }
    if (filled == nullptr)
        throw OdError(eInvalidInput);
    if (CTqCommandContext* filledContext = filled->GetTqCommandContext())
        CTqSheetViewports::Follow(filledContext->database());
}
