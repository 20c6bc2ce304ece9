/*
 * Tracks open input requests as a stack of execution contexts, so requests can nest and the newest
 * one answers GetLastExecutionContext. Prompt text, flags and keywords are held once for the
 * document, not per request. Reactors are plain pointers, told when the quiescent state begins and
 * ends.
 */
#include "documents/TqUserIOImpl.h"

#include "documents/TqDocumentImpl.h"

#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqInputContextReactor.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <algorithm>

CTqUserIOImpl::CTqUserIOImpl(CTqDocumentImpl* document) : m_document(document) {}

void CTqUserIOImpl::BeginRequest(const CTqString& prompt)
{
    m_requests.push_back(CTqExecutionContext::GetActiveTqExecutionContext());
    m_prompt = prompt;
}

void CTqUserIOImpl::EndRequest()
{
    if (!m_requests.empty())
        m_requests.pop_back();
    // The prompt stays while an outer request still waits: with two open, the first end keeps it
    // and the second clears it.
    if (m_requests.empty())
        m_prompt = CTqString(L"");
}

CTqExecutionContext* CTqUserIOImpl::GetLastExecutionContext() const
{
    return m_requests.empty() ? nullptr : m_requests.back();
}

void CTqUserIOImpl::Initget(int flags, const std::vector<CTqString>& globalKeywords,
                            const std::vector<CTqString>& localKeywords)
{
    m_initGetFlags = flags;
    m_keywords.SetKeywords(globalKeywords, localKeywords);
}

CTqExpressionParser* CTqUserIOImpl::GetParameterParser() const
{
    return CTqExpressionParser::GetStaticExpressionParser();
}

void CTqUserIOImpl::AddReactor(CTqInputContextReactor* reactor)
{
    // Repeats are dropped, so a reactor hears each event once and a single RemoveReactor is
    // enough.
    if (reactor != nullptr &&
        std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void CTqUserIOImpl::RemoveReactor(CTqInputContextReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void CTqUserIOImpl::Fire_BeginQuiescentState()
{
    // Cleared before the reactors run, so that they do not meet a break left from earlier input.
    if (CTqSystemServices* services = GetTqSystemServices())
        services->SetUserBreak(false);
    // Works on a copy, because a reactor that adds or removes one during the call would invalidate
    // the loop's iterators. One removed during the round is still called, so it must live until
    // the round ends.
    const std::vector<CTqInputContextReactor*> reactors = m_reactors;
    for (CTqInputContextReactor* reactor : reactors)
        reactor->BeginQuiescentState();
}

void CTqUserIOImpl::Fire_EndQuiescentState()
{
    const std::vector<CTqInputContextReactor*> reactors = m_reactors;
    for (CTqInputContextReactor* reactor : reactors)
        reactor->EndQuiescentState();
}

void CTqUserIOImpl::Write(const CTqString& text)
{
    // Without system services the text is dropped.
    if (CTqSystemServices* services = GetTqSystemServices())
        services->Write(text, m_document);
}
