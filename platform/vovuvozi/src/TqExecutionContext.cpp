#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<CTqExecutionContext*>& activeContexts()
{
    static std::vector<CTqExecutionContext*> contexts;
    return contexts;
}
} // namespace

CTqExecutionContext::CTqExecutionContext()
{
    if (activeContexts().empty())
        activeContexts().push_back(this);
}

CTqExecutionContext::~CTqExecutionContext()
{
    auto& contexts = activeContexts();
    contexts.erase(std::remove(contexts.begin(), contexts.end(), this), contexts.end());
}

OdResBufPtr CTqExecutionContext::Start(CTqExecutionContext*, CTqExpressionParser* parser)
{
    activeContexts().push_back(this);
    OdResBufPtr result = Run(parser);
    auto& contexts = activeContexts();
    auto it = std::find(contexts.rbegin(), contexts.rend(), this);
    if (it != contexts.rend())
        contexts.erase(std::next(it).base());
    return result;
}

void CTqExecutionContext::Suspend()
{
    m_suspended = true;
}

void CTqExecutionContext::Resume()
{
    m_suspended = false;
}

bool CTqExecutionContext::IsSuspended() const
{
    return m_suspended;
}

CTqExpressionParser* CTqExecutionContext::GetTqExpressionParser() const
{
    return nullptr;
}

OdResBufPtr CTqExecutionContext::Run(CTqExpressionParser* parser)
{
    OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNone);
    if (parser == nullptr)
        return result;
    parser->SetExecutionContext(this);
    OdResBufPtr token;
    while (parser->GetToken(token))
    {
        parser->ProcessToken(token, result);
        if (result.isNull())
        {
            result = OdResBuf::newRb(-5001);
            break;
        }
    }
    delete parser;
    return result;
}

CTqExecutionContext::ExecutionMode CTqExecutionContext::GetExecutionMode() const
{
    return m_mode;
}

void CTqExecutionContext::SetExecutionMode(ExecutionMode mode)
{
    m_mode = mode;
}

CTqExecutionContext* CTqExecutionContext::GetNextExecutionContext() const
{
    return nullptr;
}

CTqExecutionContext* CTqExecutionContext::GetActiveTqExecutionContext()
{
    auto& contexts = activeContexts();
    return contexts.empty() ? nullptr : contexts.back();
}

void CTqExecutionContext::Activate(CTqExecutionContext* context)
{
    if (context != nullptr)
        activeContexts().push_back(context);
}

void CTqExecutionContext::Deactivate(CTqExecutionContext* context)
{
    auto& contexts = activeContexts();
    auto it = std::find(contexts.rbegin(), contexts.rend(), context);
    if (it != contexts.rend())
        contexts.erase(std::next(it).base());
}

bool CTqExecutionContext::IsFibersEnabled()
{
    return false;
}
