#pragma once
// Runs the parsers that TqSendCommand makes: token by token until the input is used
// up, nested runs on a stack. The services object keeps the process's one context;
// TqSendCommand makes it at first use when there is none yet.

#include <Tq/CTqExecutionContext.h>

#include <deque>

class CTqDocument;

class CTqExecutionContextImpl : public CTqExecutionContext
{
public:
    CTqExecutionContextImpl() = default;
    ~CTqExecutionContextImpl() override = default;

    CTqExpressionParser* GetTqExpressionParser() const override;
    // Takes ownership of parser. No exception leaves it: one from a token ends the
    // run with -5001, the stacks restored and the parser deleted; when that drops the
    // rest of a script, a batch run ends, the reason on standard error.
    OdResBufPtr Run(CTqExpressionParser* parser) override;

    // Whether a parser of any context runs document's input (its command line, its
    // script, the rest of a script that went on in it).
    static bool IsRunning(const CTqDocument* document);

private:
    OdResBufPtr RunTokens(CTqExpressionParser* parser);

    std::deque<CTqExpressionParser*> m_parsers;
    // Set while the rest of a script is handed to the document that became active:
    // the run that takes it runs script lines.
    bool m_scriptHandedOver = false;
};
