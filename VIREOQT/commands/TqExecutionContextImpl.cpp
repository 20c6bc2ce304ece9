#include "commands/TqExecutionContextImpl.h"

#include "commands/TqCommandFiber.h"

#include "app/TqBatchRun.h"
#include "commands/TqScriptEngineImpl.h"
#include "commands/TqSendCommand.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqScriptEngine.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqMemoryReserve.h>
#include <Tq/TqRegistrations.h>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <new>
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

// The runs of programs' command calls that have not ended, oldest first.
std::vector<CTqExecutionContextImpl*>& programRuns()
{
    static std::vector<CTqExecutionContextImpl*> s_runs;
    return s_runs;
}

// The script's own lines run in the document (not the list of a LISP command call).
bool runsScriptLines(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    return impl != nullptr && impl->GetTqScriptEngineImpl()->IsScriptLine(impl->GetLISPDepth());
}
} // namespace

CTqExecutionContextImpl::CTqExecutionContextImpl() = default;

CTqExecutionContextImpl::~CTqExecutionContextImpl()
{
    std::vector<CTqExecutionContextImpl*>& runs = programRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
}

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
    bool ranOut = false;
    try
    {
        result = RunTokens(parser);
    }
    catch (const std::exception& error)
    {
        ranOut = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
        if (ranOut)
            TqMemoryReserve::Release();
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
    // Runs on stacks of their own may end in another order than they began.
    std::vector<const CTqDocument*>& running = runningDocuments();
    const auto entry = std::find(running.rbegin(), running.rend(), document);
    if (entry != running.rend())
        running.erase(std::next(entry).base());
    // Memory that ran out leaves a batch run nothing it can count on, whatever input
    // ran: the loading of its script, a program's command call or a script line.
    if (ranOut)
        CTqBatchRun::Stop(QCoreApplication::translate("CTqExecutionContext",
                                                      "The script stopped: memory ran out."));
    else if (scriptDropped)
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
            // The script closed the drawing it ran in: when the drawing that became
            // active runs it further out, the rest goes back there and this run ends,
            // so that a script opening and closing drawings one after another does not
            // go deeper with each.
            if (GiveBackToOuterRun(document, active, rest))
                break;
            result = HandOverScript(active, rest);
        }
    }
    return result;
}

OdResBufPtr CTqExecutionContextImpl::HandOverScript(CTqDocument* active, const OdResBufPtr& rest)
{
    OdResBufPtr result;
    {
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
    // A drawing the script closed on the way is let go of now that its lines have run.
    CTqSystemServices* services = GetTqSystemServices();
    if (auto* manager = dynamic_cast<CTqDocumentManagerImpl*>(
            services != nullptr ? services->GetTqDocumentManager() : nullptr))
        manager->ReleaseClosed(true);
    return result;
}

bool CTqExecutionContextImpl::GiveBackToOuterRun(CTqDocument* closed, CTqDocument* active,
                                                  const OdResBufPtr& rest)
{
    const auto* impl = dynamic_cast<const CTqDocumentImpl*>(closed);
    if (impl == nullptr || impl->IsValid() || m_parsers.size() < 2)
        return false;
    // The innermost outer run of the active drawing, when its input is used up: it
    // handed its rest over and waits for the run it handed it to.
    const auto outer = std::find_if(std::next(m_parsers.rbegin()), m_parsers.rend(),
                                    [active](const CTqExpressionParser* parser)
                                    { return parser->GetTqDocument() == active; });
    if (outer == m_parsers.rend() || !(*outer)->IsEmpty())
        return false;
    (*outer)->SetBuffer(rest);
    return true;
}

OdResBufPtr CTqExecutionContextImpl::RunForLISP(CTqDocumentImpl* document,
                                                CTqExpressionParser* parser)
{
    CTqExecutionContext* from = GetActiveTqExecutionContext();
    auto* context = new CTqExecutionContextImpl();
    context->m_document = document;
    context->m_lispDepth = document->GetLISPDepth();
    context->m_ownStaticParser = CTqExpressionParser::GetStaticExpressionParser();
    context->m_fiber = std::make_unique<CTqCommandFiber>(
        [context, parser] { context->m_result = context->Run(parser); });
    programRuns().push_back(context);
    OdResBufPtr result;
    switch (context->Enter(result))
    {
    case Step::kEnded:
        return result;
    case Step::kWaits:
        return OdResBuf::newRb(OdResBuf::kRtNone);
    case Step::kNoStack:
        break;
    }
    // No stack of its own could be made: the call runs as any other input does, and a
    // command it leaves waiting asks for the rest.
    delete context;
    return from != nullptr ? from->Run(parser) : OdResBuf::newRb(-5001);
}

CTqExecutionContextImpl::Step CTqExecutionContextImpl::Enter(OdResBufPtr& result)
{
    // The static parser belongs to the stack it was set on: each side finds its own.
    CTqExpressionParser* outerStatic = CTqExpressionParser::GetStaticExpressionParser();
    CTqExpressionParser::SetStaticExpressionParser(m_ownStaticParser);
    Activate(this);
    const bool entered = m_fiber->Enter();
    Deactivate(this);
    m_ownStaticParser = CTqExpressionParser::GetStaticExpressionParser();
    CTqExpressionParser::SetStaticExpressionParser(outerStatic);
    if (!entered)
        return Step::kNoStack;
    if (!m_fiber->IsFinished())
        return Step::kWaits;
    result = m_result.isNull() ? OdResBuf::newRb(-5001) : m_result;
    delete this;
    return Step::kEnded;
}

CTqExecutionContextImpl* CTqExecutionContextImpl::WaitingRun(CTqExecutionContext* context)
{
    auto* run = dynamic_cast<CTqExecutionContextImpl*>(context);
    if (run == nullptr || run->m_fiber == nullptr || run->m_fiber->IsRunning() ||
        run->m_fiber->IsFinished())
        return nullptr;
    return run;
}

OdResBufPtr CTqExecutionContextImpl::ContinueWith(CTqExpressionParser* parser)
{
    if (CTqExpressionParser* running = GetTqExpressionParser())
        running->SetNextParser(parser);
    else
        delete parser;
    OdResBufPtr result;
    return Enter(result) == Step::kEnded ? result : OdResBuf::newRb(OdResBuf::kRtNone);
}

bool CTqExecutionContextImpl::WaitForProgram(const CTqDocument* document)
{
    if (m_fiber == nullptr || CTqCommandFiber::Current() != m_fiber.get() || m_cancelled ||
        document != m_document || m_document->GetLISPDepth() != m_lispDepth)
        return false;
    m_fiber->Leave();
    return true;
}

void CTqExecutionContextImpl::CancelWaiting(const CTqDocument* document, unsigned depth)
{
    for (;;)
    {
        const std::vector<CTqExecutionContextImpl*>& runs = programRuns();
        const auto found =
            std::find_if(runs.rbegin(), runs.rend(),
                         [&](CTqExecutionContextImpl* run)
                         {
                             return run->m_document == document && run->m_lispDepth >= depth &&
                                    WaitingRun(run) != nullptr;
                         });
        if (found == runs.rend())
            return;
        CTqExecutionContextImpl* run = *found;
        run->m_cancelled = true;
        // Every prompt of a cancelled run answers with a cancel at once, so it ends.
        OdResBufPtr ignored;
        while (run->Enter(ignored) == Step::kWaits)
        {
        }
    }
}
