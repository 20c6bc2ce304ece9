#include "commands/TqExecutionContextImpl.h"

#include "app/TqBatchRun.h"
#include "commands/TqScriptEngineImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqScriptEngine.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace
{
bool programExiting()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr && services->IsApplicationExiting();
}

// The documents whose input a parser runs, innermost last, over every context.
std::vector<const CTqDocument*>& runningDocuments()
{
    static std::vector<const CTqDocument*> s_running;
    return s_running;
}

// The script's own lines run in the document (not the list of a LISP command call).
bool runsScriptLines(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    return impl != nullptr && impl->GetTqScriptEngineImpl()->IsScriptLine(impl->GetLISPDepth());
}
} // namespace

bool CTqExecutionContextImpl::IsRunning(const CTqDocument* document)
{
    const std::vector<const CTqDocument*>& running = runningDocuments();
    return document != nullptr &&
           std::find(running.begin(), running.end(), document) != running.end();
}

CTqExpressionParser* CTqExecutionContextImpl::GetTqExpressionParser() const
{
    return m_parsers.empty() ? nullptr : m_parsers.back();
}

OdResBufPtr CTqExecutionContextImpl::Run(CTqExpressionParser* parser)
{
    if (parser == nullptr)
        return OdResBuf::newRb(OdResBuf::kRtNone);
    const bool handedOver = std::exchange(m_scriptHandedOver, false);
    CTqDocument* document = parser->GetTqDocument();
    m_parsers.push_back(parser);
    runningDocuments().push_back(document);
    parser->SetExecutionContext(this);
    OdResBufPtr result;
    QString failure;
    try
    {
        result = RunTokens(parser);
    }
    catch (const std::exception& error)
    {
        qWarning("Command processing stopped by an error: %s", error.what());
        result = OdResBuf::newRb(-5001);
        failure = QString::fromLocal8Bit(error.what());
    }
    catch (...)
    {
        qWarning("Command processing stopped by an unknown error");
        result = OdResBuf::newRb(-5001);
        failure = QCoreApplication::translate("CTqExecutionContext", "an unknown error");
    }
    // The rest of the parser's input goes with it: when that is a script's, a batch
    // run has lost what it was to do.
    const bool scriptDropped = !failure.isNull() && (handedOver || runsScriptLines(document));
    delete parser;
    m_parsers.pop_back();
    runningDocuments().pop_back();
    if (scriptDropped)
        CTqBatchRun::Stop(QCoreApplication::translate("CTqExecutionContext",
                                                      "The script stopped: an error ended the "
                                                      "command processing: %1")
                              .arg(failure));
    while (CTqExecutionContext* next = GetNextExecutionContext())
        next->Resume();
    return result;
}

OdResBufPtr CTqExecutionContextImpl::RunTokens(CTqExpressionParser* parser)
{
    OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNone);
    CTqDocument* document = parser->GetTqDocument();
    CTqScriptEngine* engine = document != nullptr ? document->GetTqScriptEngine() : nullptr;
    const bool followActiveDocument = engine != nullptr && engine->IsActive();
    OdResBufPtr token;
    while (parser->GetToken(token))
    {
        parser->ProcessToken(token, result);
        if (result.isNull())
        {
            result = OdResBuf::newRb(-5001);
            break;
        }
        // A script that ended the program (QUIT) has run: the lines after it, and those
        // of the scripts that ran it, are dropped.
        if (followActiveDocument && programExiting())
        {
            parser->ClearBuffer();
            break;
        }
        CTqDocument* active = ACTIVE_DOCUMENT();
        if (followActiveDocument && !parser->IsEmpty() && active != nullptr && active != document)
        {
            OdResBufPtr rest = parser->GetBuffer();
            parser->ClearBuffer();
            struct HandOver
            {
                bool& flag;
                explicit HandOver(bool& set) : flag(set) { flag = true; }
                ~HandOver() { flag = false; }
            } handOver(m_scriptHandedOver);
            // The drawing the script opened or went to runs it now: its questions take
            // the script's lines and a line it cannot run ends a batch run there too.
            auto* activeImpl = dynamic_cast<CTqDocumentImpl*>(active);
            struct ScriptRuns
            {
                CTqScriptEngineImpl* engine;
                bool before;
                ~ScriptRuns()
                {
                    if (engine == nullptr)
                        return;
                    engine->LeaveScript();
                    engine->SetActive(before);
                }
            } scriptRuns{activeImpl != nullptr ? activeImpl->GetTqScriptEngineImpl() : nullptr,
                         false};
            if (scriptRuns.engine != nullptr)
            {
                scriptRuns.before = scriptRuns.engine->IsActive();
                scriptRuns.engine->SetActive(true);
                scriptRuns.engine->EnterScript(activeImpl->GetLISPDepth());
            }
            result = TqSendCommand(true, active, nullptr, rest);
        }
    }
    return result;
}
