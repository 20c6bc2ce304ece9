#include "commands/TqCommandContextImpl.h"

#include <Tq/CTqCommand.h>

#include <algorithm>

CTqCommandContextImpl::CTqCommandContextImpl() : m_topGroupName(CTqCommand::GetBuiltInGroupName())
{
}

CTqString CTqCommandContextImpl::GetActiveCommandName() const
{
    return m_tokens.empty() ? CTqString(L"") : m_tokens.back().GetCommandName();
}

CTqString CTqCommandContextImpl::GetTopGroupName() const
{
    return m_topGroupName;
}

void CTqCommandContextImpl::SetTopGroupName(const CTqString& name)
{
    m_topGroupName = name;
}

bool CTqCommandContextImpl::IsQuiescent() const
{
    return m_tokens.empty();
}

bool CTqCommandContextImpl::IsSetVarActive() const
{
    return std::any_of(m_tokens.begin(), m_tokens.end(),
                       [](const CTqCommandToken& t) { return t.IsSetVarCommand(); });
}

bool CTqCommandContextImpl::IsCommandActive() const
{
    return !m_tokens.empty();
}

bool CTqCommandContextImpl::IsLISPActive() const
{
    return std::any_of(m_tokens.begin(), m_tokens.end(),
                       [](const CTqCommandToken& t) { return t.IsLISP(); });
}

unsigned CTqCommandContextImpl::GetLISPDepth() const
{
    return unsigned(std::count_if(m_tokens.begin(), m_tokens.end(),
                                  [](const CTqCommandToken& t) { return t.IsLISP(); }));
}

bool CTqCommandContextImpl::IsTransparentCommandActive() const
{
    return m_tokens.size() >= 2 &&
           std::any_of(m_tokens.begin(), m_tokens.end(),
                       [](const CTqCommandToken& t) { return t.IsQuoted(); });
}

bool CTqCommandContextImpl::IsMultipleActive() const
{
    return m_multiple;
}

unsigned CTqCommandContextImpl::GetCommandStackDepth() const
{
    return static_cast<unsigned>(m_tokens.size());
}

const CTqCommandToken* CTqCommandContextImpl::GetActiveCommandToken() const
{
    return m_tokens.empty() ? nullptr : &m_tokens.back();
}

const CTqCommandToken* CTqCommandContextImpl::GetCommandToken(unsigned index) const
{
    return index < m_tokens.size() ? &m_tokens[index] : nullptr;
}

int CTqCommandContextImpl::GetInitdia() const
{
    return m_initdia;
}

void CTqCommandContextImpl::SetExpressionToExecute(const OdResBufPtr& expression)
{
    m_expression = expression;
}

void CTqCommandContextImpl::PushToken(const CTqCommandToken& token)
{
    m_tokens.push_back(token);
}

void CTqCommandContextImpl::PopToken()
{
    if (!m_tokens.empty())
        m_tokens.pop_back();
}

CTqString CTqCommandContextImpl::get_CMDNAMES() const
{
    CTqString names(L"");
    for (const CTqCommandToken& token : m_tokens)
    {
        if (token.IsQuoted())
            names += L'\'';
        if (token.GetCommand() != nullptr && !token.IsLISPRegisteredCommand())
            names += CTqString(token.GetCommand()->localName());
    }
    return names;
}

OdResBufPtr CTqCommandContextImpl::TakeExpressionToExecute()
{
    OdResBufPtr expression = m_expression;
    m_expression = OdResBufPtr();
    return expression;
}
