#include "TqDocInitCommand.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocRequest.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdResBuf.h>

namespace
{
constexpr int kOpen = 41;
constexpr int kNew = 42;

// The chain's items after the command name, read from the parser that runs it.
class Items
{
public:
    Items()
    {
        CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
        m_parser = context != nullptr ? context->GetTqExpressionParser() : nullptr;
    }
    // The next item; none (5000) at the end of the chain.
    OdResBufPtr next()
    {
        OdResBufPtr item;
        if (m_parser == nullptr || !m_parser->GetToken(item) || item.isNull())
            return OdResBuf::newRb(OdResBuf::kRtNone);
        return item;
    }
    int integer()
    {
        OdResBufPtr item = next();
        if (item->restype() != OdResBuf::kRtShort && item->restype() != OdResBuf::kRtLong)
            throw OdError(eInvalidInput);
        return static_cast<int>(item->getInt32());
    }
    CTqString text()
    {
        OdResBufPtr item = next();
        if (item->restype() != OdResBuf::kRtString)
            throw OdError(eInvalidInput);
        return CTqString(item->getString());
    }
    // Uses up the end of the chain, so that no later item answers for the command.
    void end()
    {
        if (next()->restype() != OdResBuf::kRtNone)
            throw OdError(eInvalidInput);
    }
    // A file name item when one follows; the item is used up either way.
    CTqString optionalText()
    {
        OdResBufPtr item = next();
        return item->restype() == OdResBuf::kRtString ? CTqString(item->getString())
                                                      : CTqString(L"");
    }

private:
    CTqExpressionParser* m_parser = nullptr;
};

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
// add-ons, the start-up script), which is what the high bit asks for.
OdInt32 CTqDocInitCommand::flags() const
{
    return static_cast<OdInt32>(CTqCommand::kHidden | OdEdCommand::kDocumentStartup);
}

void CTqDocInitCommand::execute(OdEdCommandContext* context)
{
    auto* commandContext = dynamic_cast<CTqCommandContext*>(context);
    CTqDocument* document = commandContext != nullptr ? commandContext->GetTqDocument() : nullptr;
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* manager = services != nullptr ? services->GetTqDocumentManager() : nullptr;
    if (document == nullptr || manager == nullptr)
        throw OdError(eInvalidInput);

    Items items;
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
}
