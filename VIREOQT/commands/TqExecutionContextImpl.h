#pragma once
// Runs the parsers that TqSendCommand makes: token by token until the input is used
// up, nested runs on a stack. The services object keeps the process's one context;
// TqSendCommand makes it at first use when there is none yet.

#include <Tq/CTqExecutionContext.h>

#include <deque>
#include <memory>

class CTqCommandFiber;
class CTqDocument;
class CTqDocumentImpl;

class CTqExecutionContextImpl : public CTqExecutionContext
{
public:
    CTqExecutionContextImpl();
    ~CTqExecutionContextImpl() override;

    CTqExpressionParser* GetTqExpressionParser() const override;
    // Takes ownership of parser. No exception leaves it: one from a token ends the
    // run with -5001, the stacks restored and the parser deleted; when that drops the
    // rest of a script, a batch run ends, the reason on standard error.
    OdResBufPtr Run(CTqExpressionParser* parser) override;

    // Whether a parser of any context runs document's input (its command line, its
    // script, the rest of a script that went on in it).
    static bool IsRunning(const CTqDocument* document);

    // A LISP program's command call: runs parser on a stack of its own, so that a
    // command its input leaves waiting at a prompt stays active while the program goes
    // on (the result is then 5000). The program's next call goes on answering it
    // (ContinueWith); the end of the LISP evaluation cancels it (CancelWaiting).
    static OdResBufPtr RunForLISP(CTqDocumentImpl* document, CTqExpressionParser* parser);
    // The run of a command call that waits for the program's next call, when context
    // is one; null otherwise.
    static CTqExecutionContextImpl* WaitingRun(CTqExecutionContext* context);
    // Chains parser behind the waiting run's input and lets the run go on until it
    // waits again (5000) or ends (its result).
    OdResBufPtr ContinueWith(CTqExpressionParser* parser);
    // Cancels, innermost first, the runs of document that wait for a LISP evaluation
    // at depth or deeper, and lets each run to its end.
    static void CancelWaiting(const CTqDocument* document, unsigned depth);

    // From a prompt whose queued input ran out: true when this run is a program's
    // command call that may wait for the program's next call, which it then does
    // before returning; false at once otherwise. IsCancelled then tells whether
    // the run is to end instead.
    bool WaitForProgram(const CTqDocument* document);
    bool IsCancelled() const { return m_cancelled; }

private:
    OdResBufPtr RunTokens(CTqExpressionParser* parser);
    // When closed is a document that has been closed and an outer run of this context
    // runs the active document and has used up its input, rest becomes that run's input
    // and true is returned; false otherwise.
    bool GiveBackToOuterRun(CTqDocument* closed, CTqDocument* active, const OdResBufPtr& rest);
    // Runs the rest of a script in the document that became active, as its script.
    OdResBufPtr HandOverScript(CTqDocument* active, const OdResBufPtr& rest);
    enum class Step
    {
        kNoStack,
        kWaits,
        kEnded
    };
    // Lets the run go on until it waits or ends; when it ended, this context is deleted
    // and result holds what it gave.
    Step Enter(OdResBufPtr& result);

    std::deque<CTqExpressionParser*> m_parsers;
    // Set while the rest of a script is handed to the document that became active:
    // the run that takes it runs script lines.
    bool m_scriptHandedOver = false;

    // Set for a program's command call only.
    std::unique_ptr<CTqCommandFiber> m_fiber;
    CTqDocumentImpl* m_document = nullptr;
    unsigned m_lispDepth = 0;
    bool m_cancelled = false;
    OdResBufPtr m_result;
    // The static expression parser while control is on the run's stack.
    CTqExpressionParser* m_ownStaticParser = nullptr;
};
