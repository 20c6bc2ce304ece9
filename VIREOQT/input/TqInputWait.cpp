#include "input/TqInputWait.h"

#include "commands/TqCommandsHistoryImpl.h"
#include "input/TqUserIOContext.h"
#include "input/TqUserIOImpl.h"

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
