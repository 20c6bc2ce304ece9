#include "input/TqInputWait.h"

#include "commands/TqCommandsHistoryImpl.h"
#include "input/TqUserIOContext.h"
#include "input/TqUserIOImpl.h"
#include "input/TqUserIORecorder.h"

#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryObject.h>

CTqInputLevel::CTqInputLevel(CTqUserIOImpl* io) : m_io(io)
{
    m_io->BeginInput();
}

CTqInputLevel::~CTqInputLevel()
{
    m_io->EndInput();
}

CTqInputWaitCount::CTqInputWaitCount(CTqUserIOContext* context) : m_context(context)
{
    if (m_context != nullptr)
        m_context->IncrementWaitCount();
}

CTqInputWaitCount::~CTqInputWaitCount()
{
    if (m_context != nullptr)
        m_context->DecrementWaitCount();
}

bool TqTakeQueuedToken(CTqExpressionParser* parser, OdResBufPtr& answer)
{
    OdResBufPtr token;
    if (parser == nullptr || !parser->GetToken(token))
        return false;
    parser->ProcessToken(token, answer);
    return true;
}

void TqAddAnswerToHistory(const OdResBufPtr& answer)
{
    if (CTqHistoryObject* command = CTqCommandsHistoryImpl::GetCurrentCommand())
        command->Add(CTqHistoryArg::Create(answer));
}

OdResBufPtr CTqUserIOImpl::WaitForOneAnswer(const CTqAnswerWait& how)
{
    CTqInputWaitCount waiting(GetCurrentIOContext());
    OdResBufPtr answer;
    auto isNone = [&answer] { return answer->restype() == OdResBuf::kRtNone; };
    while (answer.isNull() || isNone())
    {
        CTqExpressionParser* parser = GetParameterParser();
        if (how.echo == CTqAnswerWait::Echo::kEveryPass && !IsOutputSuppressed())
            ExactWrite(*how.prompt);
        const bool takeToken =
            how.queued == CTqAnswerWait::Queued::kEveryPass ||
            (how.queued == CTqAnswerWait::Queued::kFirstPass && answer.isNull());
        if (takeToken && TqTakeQueuedToken(parser, answer))
        {
            if (!answer.isNull() && !isNone())
            {
                if (how.echo == CTqAnswerWait::Echo::kQueuedAnswer && !IsOutputSuppressed())
                    ExactWrite(*how.prompt);
                break;
            }
            if (answer.isNull() && how.nullTokenIsNone)
                answer = OdResBuf::newRb(OdResBuf::kRtNone);
        }
        how.wait(answer, !answer.isNull());
    }
    if (how.tellRecorder && m_recorder != nullptr && m_recorder->IsRecording() &&
        !m_recorder->IsPlaying())
        m_recorder->SetPrimaryInteractionResult(answer->restype());
    if (how.addToHistory)
        TqAddAnswerToHistory(answer);
    return answer;
}
