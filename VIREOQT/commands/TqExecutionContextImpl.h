#pragma once
// Runs the parsers that TqSendCommand makes: token by token until the input is used
// up, nested runs on a stack. The services object keeps the process's one context;
// TqSendCommand makes it at first use when there is none yet.

#include <Tq/CTqExecutionContext.h>

#include <deque>

class CTqExecutionContextImpl : public CTqExecutionContext
{
public:
    CTqExecutionContextImpl() = default;
    ~CTqExecutionContextImpl() override = default;

    CTqExpressionParser* GetTqExpressionParser() const override;
    // Takes ownership of parser. No exception leaves it: one from a token ends the
    // run with -5001, the stacks restored and the parser deleted.
    OdResBufPtr Run(CTqExpressionParser* parser) override;

private:
    OdResBufPtr RunTokens(CTqExpressionParser* parser);

    std::deque<CTqExpressionParser*> m_parsers;
};
