#pragma once
// A document's user input, as far as the command road reads it: whether a prompt
// waits and in which execution context, the prompt text, its keywords and input
// flags, the quiescent-state events and output to the command line. The document
// owns it; prompts are opened and closed by the input operations around a request.

#include <Tq/CTqString.h>
#include <Tq/CTqUserIO.h>

#include <TqRenderBase/CTqKeywordsResolver.h>

#include <vector>

class CTqDocumentImpl;
class CTqExecutionContext;
class CTqExpressionParser;
class CTqInputContextReactor;

class CTqUserIOImpl : public CTqUserIO
{
public:
    explicit CTqUserIOImpl(CTqDocumentImpl* document);

    // A request starts waiting in the active execution context / stops waiting.
    void BeginRequest(const CTqString& prompt);
    void EndRequest();

    bool IsPending() const { return !m_requests.empty(); }
    CTqExecutionContext* GetLastExecutionContext() const;
    CTqString GetCurrentPrompt() const { return m_prompt; }
    void SetCurrentPrompt(const CTqString& prompt) { m_prompt = prompt; }
    int GetInitGetFlags() const { return m_initGetFlags; }
    void Initget(int flags, const std::vector<CTqString>& globalKeywords,
                 const std::vector<CTqString>& localKeywords);
    const CTqKeywordsResolver& GetKeywordsResolver() const { return m_keywords; }
    // The parser that now feeds input: the process's static expression parser.
    CTqExpressionParser* GetParameterParser() const;

    void AddReactor(CTqInputContextReactor* reactor);
    void RemoveReactor(CTqInputContextReactor* reactor);
    void Fire_BeginQuiescentState();
    void Fire_EndQuiescentState();

    void Write(const CTqString& text);

private:
    CTqDocumentImpl* m_document;
    std::vector<CTqExecutionContext*> m_requests;
    CTqString m_prompt;
    int m_initGetFlags = 0;
    CTqKeywordsResolver m_keywords;
    std::vector<CTqInputContextReactor*> m_reactors;
};
