#include "commands/TqSendCommand.h"

#include "app/TqAccess.h"
#include "app/TqCustomEvent.h"
#include "commands/TqCommandParser.h"
#include "commands/TqExecutionContextImpl.h"
#include "commands/TqMacroParser.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqMainFrame.h>
#include <Tq/TqRegistrations.h>

#include <OdGe/OdGePoint3d.h>
#include <OdDb/OdDbObjectId.h>
#include <OdDb/OdDbSelectionSet.h>

#include <QCoreApplication>
#include <QWidget>

namespace
{
void applySettings(CTqExpressionParser& parser, const CTqSystemServices::CTqExpressionParserData& s)
{
    parser.SuppressSystemOutput(s.m_bSuppressSystemOutput);
    parser.SuppressCommandOutput(s.m_bSuppressCommandOutput);
    parser.SuppressCommandNames(s.m_bSuppressCommandNames);
    parser.SetIgnoreWhiteSpace(s.m_bIgnoreWhiteSpace);
    parser.SetIgnoreLISP(s.m_bIgnoreLISP);
    parser.SetIgnoreDoubleQuotes(s.m_bIgnoreDoubleQuotes);
    parser.SetHiddenCommandAllowed(!s.m_bHiddenCommandsNotAllowed);
    parser.ProhibitSelectionSetModifications(s.m_bProhibitSelectionSetModifications);
    parser.DisableHistory(s.m_bDisableHistory);
    parser.SetUCS(s.m_bUCS);
    parser.SetLispResultWanted(s.m_bLispResultWanted);
    parser.SetContinuousCommand(s.m_bContinuousCommand);
}

// Hands event 1264 to the main window, whose event filter passes it to the
// document's innermost modal input loop. Without a main window there is no loop.
void notifyWaitingPrompt(CTqDocument* document)
{
    CTqMainFrame* frame = TqMainFrame();
    auto* widget = dynamic_cast<QWidget*>(frame);
    if (widget == nullptr)
        return;
    CTqCustomEvent event(static_cast<QEvent::Type>(1264), document, nullptr);
    QCoreApplication::sendEvent(widget, &event);
}

// The process's one execution context, made at first use when the services object
// has not made one yet.
CTqExecutionContext* activeContext()
{
    if (CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext())
        return context;
    static CTqExecutionContextImpl s_processContext;
    return CTqExecutionContext::GetActiveTqExecutionContext();
}
} // namespace

OdResBufPtr TqSendCommand(bool commandParser, CTqDocument* document,
                          const CTqSystemServices::CTqExpressionParserData* settings,
                          OdResBufPtr input)
{
    if (input.isNull())
        return OdResBuf::newRb(OdResBuf::kRtNone);
    CTqCommandParser* parser =
        commandParser ? new CTqCommandParser(document, input) : new CTqMacroParser(document, input);
    // The parser holds the chain from here and lets each node go once it is read.
    input.release();
    parser->SetIgnoreMacroSymbols(commandParser);
    if (settings != nullptr)
        applySettings(*parser, *settings);

    CTqExecutionContext* active = activeContext();
    auto* documentImpl = dynamic_cast<CTqDocumentImpl*>(document);
    if (documentImpl != nullptr && documentImpl->GetTqUserIOImpl()->IsPending())
    {
        CTqExecutionContext* suspended = documentImpl->GetTqUserIOImpl()->GetLastExecutionContext();
        // A command that a LISP program's earlier call left waiting takes this input.
        if (CTqExecutionContextImpl* waiting = CTqExecutionContextImpl::WaitingRun(suspended))
            return waiting->ContinueWith(parser);
        if (suspended == active)
            suspended = nullptr;
        CTqExpressionParser* running = nullptr;
        if (suspended != nullptr)
        {
            if (!suspended->IsSuspended())
                VireoAssertFuncA("TqMacroParser", 207, "pSuspendedContext->IsSuspended()", nullptr,
                                 nullptr);
            running = suspended->GetTqExpressionParser();
        }
        else
        {
            running = active->GetTqExpressionParser();
        }
        if (running == nullptr)
        {
            // No parser waits for the answer: run the input as it stands.
            return active->Run(parser);
        }
        running->SetNextParser(parser);
        if (suspended != nullptr)
            suspended->Resume();
        else
            notifyWaitingPrompt(document);
        return OdResBuf::newRb(OdResBuf::kRtNone);
    }
    if (CTqExecutionContext::IsFibersEnabled() && settings != nullptr &&
        settings->m_bContinuousCommand)
    {
        auto* context = new CTqExecutionContextImpl();
        return context->Start(active, parser);
    }
    // A LISP program's command call may leave its command waiting for the next call.
    if (documentImpl != nullptr && settings != nullptr && settings->m_bContinuousCommand &&
        documentImpl->IsLISPActive())
        return CTqExecutionContextImpl::RunForLISP(documentImpl, parser);
    return active->Run(parser);
}

OdResBufPtr TqSendCommand(bool commandParser, CTqDocument* document,
                          const CTqSystemServices::CTqExpressionParserData* settings, int type, ...)
{
    va_list values;
    va_start(values, type);
    OdResBufPtr chain = CreateRbCommandChain(type, values);
    va_end(values);
    return TqSendCommand(commandParser, document, settings, chain);
}

OdResBufPtr CreateRbCommandChain(int firstType, va_list values)
{
    OdResBufPtr head;
    OdResBufPtr tail;
    auto append = [&](const OdResBufPtr& node)
    {
        if (head.isNull())
            head = node;
        else
            tail->setNext(node.get());
        tail = node;
    };
    for (int type = firstType;; type = va_arg(values, int))
    {
        switch (type)
        {
        case 0:
        case OdResBuf::kRtNone:
            return head;
        case -5002:
            append(OdResBuf::newRb(-5002));
            break;
        case 1000:
        case OdResBuf::kRtString:
            append(OdResBuf::newRb(type, OdString(va_arg(values, const wchar_t*))));
            break;
        case OdResBuf::kRtShort:
            append(
                OdResBuf::newRb(type, static_cast<int>(static_cast<OdInt16>(va_arg(values, int)))));
            break;
        case OdResBuf::kRtLong:
            append(OdResBuf::newRb(type, va_arg(values, int)));
            break;
        case OdResBuf::kRt3dPoint:
            append(OdResBuf::newRb(type, *va_arg(values, const OdGePoint3d*)));
            break;
        case OdResBuf::kRtEntName:
        {
            OdResBufPtr node = OdResBuf::newRb(type);
            node->setObjectId(*va_arg(values, const OdDbObjectId*));
            append(node);
            break;
        }
        case OdResBuf::kRtPickSet:
        {
            OdResBufPtr node = OdResBuf::newRb(type);
            node->setRxObject(va_arg(values, const OdDbSelectionSet*));
            append(node);
            break;
        }
        default:
            VireoAssertFuncA(__FILE__, __LINE__, "CreateRbCommandChain: accepted type code",
                             "the list is read no further", nullptr);
            return head;
        }
    }
}
