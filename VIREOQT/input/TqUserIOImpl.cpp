#include "input/TqUserIOImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqBatchRun.h"
#include "app/TqCustomEvent.h"
#include "app/TqSystemServicesImpl.h"
#include "commands/TqCommandsHistoryImpl.h"
#include "commands/TqExecutionContextImpl.h"
#include "commands/TqCommandWindow.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqInputWait.h"
#include "input/TqInputWaitLoop.h"
#include "input/TqUserIOAdapter.h"
#include "input/TqUserIORecorder.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqDatabase.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryObject.h>
#include <Tq/CTqInputContextReactor.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <chrono>

bool gl_bTimer = true;
unsigned int gl_Counter = 0;

namespace
{

unsigned int nowMilliseconds()
{
    return unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

CTqCommandWindow* userIOImplCommandWindow()
{
    CTqMainWindowImpl* window = TqMainWindow();
    return window ? window->GetCommandWindow() : nullptr;
}

bool applicationExiting()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services != nullptr && services->IsApplicationExiting();
}
} // namespace

void SetTimer(bool on)
{
    gl_bTimer = on;
}

void ResetTimer()
{
    gl_Counter = nowMilliseconds();
}

bool IsTimerSet(unsigned int ms)
{
    const unsigned int now = nowMilliseconds();
    if (now - gl_Counter <= ms)
        return false;
    gl_Counter = now;
    return true;
}

CTqUserIOImpl::CTqUserIOImpl(CTqDocumentImpl* document)
    : CTqInputPointManagerImpl(document), m_document(document)
{
    GetHitTestInfoImpl().SetDocument(document);
    BeginInput();
}

CTqUserIOImpl::~CTqUserIOImpl()
{
    EndInput();
    for (CTqUserIOContext* context : m_contexts)
        delete context;
}

void CTqUserIOImpl::BeginInput()
{
    CTqUserIOContext* enclosing = m_contexts.empty() ? nullptr : m_contexts.back();
    auto* context = new CTqUserIOContext(m_document);
    m_contexts.push_back(context);
    context->m_lastExecutionContext = CTqExecutionContext::GetActiveTqExecutionContext();
    context->ClearOsnapPointNodes();
    if (enclosing != nullptr)
    {
        // A transparent prompt works under the flags of the prompt it interrupts.
        context->m_inputFlags = enclosing->m_inputFlags;
        context->GetSelectionSet().SetAbortAllowed(false);
    }
    OdDbDatabase* database = m_document->GetDatabase();
    if (database == nullptr)
        return;
    // A new request forgets the one-shot snap override of the previous one.
    CTqSystemServices* services = GetTqSystemServices();
    if (CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr)
    {
        SetCurrentOSMODE(host->getOSMODE());
        SetOsnapAperture(host->getAPERTURE());
    }
    // Ortho follows the drawing, also one opened with ORTHOMODE on.
    EnableOrthoCalculation(database->getORTHOMODE());
    if (enclosing != nullptr)
        SetPrimaryPoint(enclosing->GetPrimaryPoint(), false);
    else if (const auto* drawing = dynamic_cast<const CTqDatabase*>(database))
        SetPrimaryPoint(drawing->getLASTPOINT(), false);
}

void CTqUserIOImpl::EndInput()
{
    const OdGePoint3d primary = GetPrimaryPoint();
    m_keywords.SetKeywords({}, {});
    m_prompt = CTqString(L"");
    if (m_contexts.empty())
        return;
    CTqUserIOContext* context = m_contexts.back();
    context->FinalRelease();
    m_contexts.pop_back();
    if (m_contexts.size() == 1)
        m_contexts.front()->m_inputFlags = 0;
    delete context;
    // The point of a finished nested prompt carries over to the one it interrupted.
    SetPrimaryPoint(primary, false);
    GetHitTestInfoImpl().ClearCursorDisableCount();
}

CTqUserIOContext* CTqUserIOImpl::GetCurrentIOContext()
{
    return m_contexts.empty() ? nullptr : m_contexts.back();
}

const CTqUserIOContext* CTqUserIOImpl::GetCurrentIOContext() const
{
    return m_contexts.empty() ? nullptr : m_contexts.back();
}

bool CTqUserIOImpl::IsPending() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr && context->GetWaitCount() > 0;
}

bool CTqUserIOImpl::IsInsideSelect() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr && context->m_insideSelect;
}

bool CTqUserIOImpl::IsInsideEntsel() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr && context->m_insideEntsel;
}

bool CTqUserIOImpl::IsInsideNEntsel() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr && context->m_insideNentsel;
}

bool CTqUserIOImpl::IsInsideDragSequence() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr && context->m_insideDragSequence;
}

int CTqUserIOImpl::InitgetFlags() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr ? context->m_inputFlags : 0;
}

CTqExecutionContext* CTqUserIOImpl::GetLastExecutionContext() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    return context != nullptr ? context->m_lastExecutionContext : nullptr;
}

int CTqUserIOImpl::GetUserInput(CTqString* out) const
{
    if (out != nullptr)
        *out = m_userInput;
    return 5100;
}

CTqSelectionSet* CTqUserIOImpl::GetTqCurrentSelectionSet() const
{
    const CTqUserIOContext* context = GetCurrentIOContext();
    if (context != nullptr && context->m_currentSelectionSet != nullptr)
        return context->m_currentSelectionSet;
    return MainSelectionSet();
}

void CTqUserIOImpl::InvalidateWorkingPlane()
{
    for (CTqUserIOContext* context : m_contexts)
        context->SetWorkingPlaneComputed(false);
}

CTqExpressionParser* CTqUserIOImpl::GetParameterParser() const
{
    CTqExecutionContext* context = CTqExecutionContext::GetActiveTqExecutionContext();
    CTqExpressionParser* parser = context != nullptr ? context->GetTqExpressionParser() : nullptr;
    return parser != nullptr ? parser : CTqExpressionParser::GetStaticExpressionParser();
}

void CTqUserIOImpl::Write(const CTqString& text)
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->WriteLine(text, m_document);
}

void CTqUserIOImpl::putString(const OdString& text)
{
    if (auto* services = dynamic_cast<CTqSystemServicesImpl*>(GetTqSystemServices()))
        services->ExactWrite(CTqString(text), m_document);
}

void CTqUserIOImpl::FinalRelease()
{
    CTqInputPointManagerImpl::FinalRelease();
    for (CTqUserIOContext* context : m_contexts)
        context->FinalRelease();
    GetHitTestInfoImpl().Uninit();
}

template <class Call> void CTqUserIOImpl::Fire(Call call)
{
    const std::vector<CTqInputContextReactor*> reactors = GetInputContextReactors();
    for (CTqInputContextReactor* reactor : reactors)
        call(reactor);
}

void CTqUserIOImpl::Fire_BeginQuiescentState()
{
    if (CTqSystemServices* services = GetTqSystemServices())
        services->SetUserBreak(false);
    Fire([](CTqInputContextReactor* r) { r->BeginQuiescentState(); });
}

void CTqUserIOImpl::Fire_EndQuiescentState()
{
    Fire([](CTqInputContextReactor* r) { r->EndQuiescentState(); });
}

void CTqUserIOImpl::Fire_BeginGetPoint()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetPoint(this); });
}

void CTqUserIOImpl::Fire_EndGetPoint(int code, const OdGePoint3d& point)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetPoint(code, this, point); });
}

void CTqUserIOImpl::Fire_BeginGetAngle()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetAngle(this); });
}

void CTqUserIOImpl::Fire_EndGetAngle(int code, double value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetAngle(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetDistance()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetDistance(this); });
}

void CTqUserIOImpl::Fire_EndGetDistance(int code, double value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetDistance(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetOrientation()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetOrientation(this); });
}

void CTqUserIOImpl::Fire_EndGetOrientation(int code, double value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetOrientation(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetCorner()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetCorner(this); });
}

void CTqUserIOImpl::Fire_EndGetCorner(int code, const OdGePoint3d& point)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetCorner(code, this, point); });
}

void CTqUserIOImpl::Fire_BeginGetScaleFactor()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetScaleFactor(this); });
}

void CTqUserIOImpl::Fire_EndGetScaleFactor(int code, double value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetScaleFactor(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetString()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetString(this); });
}

void CTqUserIOImpl::Fire_EndGetString(int code, const CTqString& value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetString(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetKeyword()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetKeyword(this); });
}

void CTqUserIOImpl::Fire_EndGetKeyword(int code, const CTqString& value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetKeyword(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetInteger(const int* defaultValue)
{
    Fire([&](CTqInputContextReactor* r) { r->BeginGetInteger(defaultValue, this); });
}

void CTqUserIOImpl::Fire_EndGetInteger(int code, int value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetInteger(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetFileName()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetFileName(this); });
}

void CTqUserIOImpl::Fire_EndGetFileName(int code, const CTqString& value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetFileName(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetFileNames()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginGetFileNames(this); });
}

void CTqUserIOImpl::Fire_EndGetFileNames(int code, const std::vector<CTqString>& value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetFileNames(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetColor(const int* defaultValue)
{
    Fire([&](CTqInputContextReactor* r) { r->BeginGetColor(defaultValue, this); });
}

void CTqUserIOImpl::Fire_EndGetColor(int code, int value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetColor(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginGetReal(const double* defaultValue)
{
    Fire([&](CTqInputContextReactor* r) { r->BeginGetReal(defaultValue, this); });
}

void CTqUserIOImpl::Fire_EndGetReal(int code, double value)
{
    Fire([&](CTqInputContextReactor* r) { r->EndGetReal(code, this, value); });
}

void CTqUserIOImpl::Fire_BeginEntsel()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginEntsel(this); });
}

void CTqUserIOImpl::Fire_EndEntsel(int code, const OdDbObjectId& id)
{
    Fire([&](CTqInputContextReactor* r) { r->EndEntsel(code, this, id); });
}

void CTqUserIOImpl::Fire_BeginSSGet()
{
    Fire([this](CTqInputContextReactor* r) { r->BeginSSGet(this); });
}

void CTqUserIOImpl::Fire_EndSSGet(int code, const OdArray<OdDbObjectId>& ids)
{
    Fire([&](CTqInputContextReactor* r) { r->EndSSGet(code, this, ids); });
}

void CTqUserIOImpl::PushTrackers(CTqTracker* tracker, std::vector<CTqTracker*>* extraTrackers)
{
    if (!m_trackerStack.empty())
    {
        RemoveTracker(m_trackerStack.back().second);
        if (std::vector<CTqTracker*>* shown = m_trackerStack.back().first)
            for (CTqTracker* extra : *shown)
                RemoveTracker(extra);
    }
    m_trackerStack.emplace_back(extraTrackers, tracker);
    if (extraTrackers != nullptr)
        for (CTqTracker* extra : *extraTrackers)
            AddTracker(extra, false);
    AddTracker(tracker, false);
}

void CTqUserIOImpl::PopTrackers(CTqTracker* tracker, std::vector<CTqTracker*>* extraTrackers)
{
    RemoveTracker(tracker);
    if (extraTrackers != nullptr)
        for (CTqTracker* extra : *extraTrackers)
            RemoveTracker(extra);
    if (m_trackerStack.size() >= 2)
    {
        const auto& below = m_trackerStack[m_trackerStack.size() - 2];
        if (below.first != nullptr)
            for (CTqTracker* extra : *below.first)
                AddTracker(extra, false);
        AddTracker(below.second, false);
    }
    if (!m_trackerStack.empty())
        m_trackerStack.pop_back();
}

bool CTqUserIOImpl::IsScriptUsedUp() const
{
    const CTqExpressionParser* parser = GetParameterParser();
    return m_document != nullptr && m_document->IsScriptActive() &&
           (parser == nullptr || parser->IsEmpty());
}

void CTqUserIOImpl::MessageLoop(bool acceptPress, bool releaseEnds, bool ignoreWhiteSpace,
                                CTqTracker* tracker, OdResBufPtr& result,
                                std::vector<CTqTracker*>* extraTrackers, bool noQueuedToken)
{
    if (applicationExiting())
    {
        result = OdResBuf::newRb(tqres::kCancel);
        return;
    }
    CTqExpressionParser* parser = GetParameterParser();
    const bool queued = parser != nullptr && parser->IsContinuousCommand() && !noQueuedToken;
    // A pause in a batch run has nobody to wait for: the script's next line answers.
    const bool batchPause = parser != nullptr && noQueuedToken && CTqBatchRun::IsBatchRun();
    if (queued || batchPause)
    {
        CTqExecutionContext* context = queued ? parser->GetExecutionContext() : nullptr;
        auto* programRun = dynamic_cast<CTqExecutionContextImpl*>(context);
        if (context != nullptr)
            context->Suspend();
        for (;;)
        {
            OdResBufPtr token;
            if (parser->GetToken(token))
            {
                parser->ProcessToken(token, result);
                // A queued answer is delivered as a waited-for one is: the recorder
                // hears its kind.
                if (m_recorder != nullptr && !result.isNull() && m_recorder->IsRecording() &&
                    !m_recorder->IsPlaying())
                    m_recorder->SetPrimaryInteractionResult(result->restype());
                return;
            }
            // A LISP program's command call that ran out of input: the command waits
            // for the program's next call, or ends when the program's evaluation does.
            if (programRun == nullptr || !programRun->WaitForProgram(m_document))
                break;
        }
        if (programRun != nullptr && programRun->IsCancelled())
        {
            m_document->SetRepeat(false);
            result = OdResBuf::newRb(tqres::kCancel);
            return;
        }
    }
    if (ACTIVE_DOCUMENT() != m_document)
    {
        result = OdResBuf::newRb(tqres::kCancel);
        return;
    }
    // A script has nobody behind it: a request that its used-up input leaves waiting
    // ends as a cancel, so that the run goes on instead of waiting for ever.
    if (IsScriptUsedUp() && m_enterTakesDefault && CTqBatchRun::IsBatchRun())
    {
        result = OdResBuf::newRb(OdResBuf::kRtString, OdString());
        return;
    }
    if (IsScriptUsedUp())
    {
        m_document->SetRepeat(false);
        result = OdResBuf::newRb(tqres::kCancel);
        return;
    }

    // Everything the wait changes is put back by these guards, also when an
    // exception leaves the wait: the parser's switches and the command window's
    // document here, the trackers and the rest by the loop's scope.
    struct Restore
    {
        CTqExpressionParser* parser;
        bool whiteSpace;
        CTqCommandWindow* window;
        const CTqDocument* shown;
        ~Restore()
        {
            if (parser != nullptr)
                parser->SetIgnoreWhiteSpace(whiteSpace);
            if (window != nullptr)
                window->SwitchDocumentContext(shown);
        }
    };
    CTqCommandWindow* window = userIOImplCommandWindow();
    Restore restore{parser, parser != nullptr && parser->IsWhiteSpaceIgnored(), window,
                    window != nullptr ? window->GetTqDocument() : nullptr};
    if (parser != nullptr)
        parser->SetIgnoreWhiteSpace(ignoreWhiteSpace);
    if (window != nullptr)
        window->SwitchDocumentContext(ACTIVE_DOCUMENT());
    CTqInputLoopScope scope(this, tracker, extraTrackers);
    // The hit-test cursor is already the active view's drawing point.
    CTqView* view = m_document->GetActiveTqView();
    if (view != nullptr)
        SetPrimaryPoint(GetRubberLinePoint(), false);
    scope.Enter(view);
    struct Pause
    {
        CTqExpressionParser* parser;
        explicit Pause(CTqExpressionParser* p) : parser(p)
        {
            if (parser != nullptr)
                parser->SetPaused(true);
        }
        ~Pause()
        {
            if (parser != nullptr)
                parser->SetPaused(false);
        }
    } pause(parser);

    CTqInputWaitLoop loop(m_document, acceptPress, releaseEnds);
    loop.Run(result);

    // A cancelled prompt also ends command repetition.
    if (result->restype() == tqres::kCancel)
        m_document->SetRepeat(false);
    if (m_recorder != nullptr)
    {
        const int code = result->restype();
        if (m_recorder->IsPlaying())
        {
            if (code == tqres::kCancel)
                m_recorder->AbortPlaying();
        }
        else if (m_recorder->IsRecording())
            m_recorder->SetPrimaryInteractionResult(code);
    }
}

void CTqUserIOImpl::MessageLoop_Obsolete(bool acceptPress, bool ignoreWhiteSpace,
                                         CTqTracker* tracker, OdResBufPtr& result,
                                         std::vector<CTqTracker*>* extraTrackers)
{
    CTqInputLevel level(this);
    result = OdResBufPtr();
    CTqAnswerWait how;
    how.nullTokenIsNone = true;
    how.wait = [&](OdResBufPtr& answer, bool noQueuedToken)
    {
        MessageLoop(acceptPress, false, ignoreWhiteSpace, tracker, answer, extraTrackers,
                    noQueuedToken);
    };
    result = WaitForOneAnswer(how);
}
