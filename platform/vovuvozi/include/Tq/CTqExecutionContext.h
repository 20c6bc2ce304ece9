#pragma once
// Runs parsers: the program derives its execution context from this base and keeps
// one for the process; the base keeps the stack of running contexts whose top is
// the active one. Contexts never run as fibers here: Start runs the parser at once.

#include <Tq/TqExport.h>

#include <OdRoot/OdResBuf.h>
#include <OdRoot/OdSmartPtr.h>

#include <QObject>

class CTqExpressionParser;

class VOVUVOZI_EXPORT CTqExecutionContext : public QObject
{
public:
    enum ExecutionMode
    {
        kIdle = 0,
        kCommand = 1,
        kLISP = 2
    };

    // The first context made while none is active becomes the active one.
    CTqExecutionContext();
    ~CTqExecutionContext() override;

    // Makes this context active for the run of parser and returns its result.
    virtual OdResBufPtr Start(CTqExecutionContext* from, CTqExpressionParser* parser);
    virtual void Suspend();
    virtual void Resume();
    virtual bool IsSuspended() const;
    virtual CTqExpressionParser* GetTqExpressionParser() const;
    // Feeds parser its tokens until none is left, deletes it and returns the last
    // result (5000 when there was no token).
    virtual OdResBufPtr Run(CTqExpressionParser* parser);
    virtual ExecutionMode GetExecutionMode() const;
    virtual void SetExecutionMode(ExecutionMode mode);

    // Null: without fibers no context waits to be resumed.
    CTqExecutionContext* GetNextExecutionContext() const;

    static CTqExecutionContext* GetActiveTqExecutionContext();
    static bool IsFibersEnabled();

protected:
    // For a context that runs on a stack of its own: it is the active one while control
    // is on that stack (Activate), and the one it left to is again once control comes
    // back (Deactivate takes it off the stack of active contexts).
    static void Activate(CTqExecutionContext* context);
    static void Deactivate(CTqExecutionContext* context);

private:
    bool m_suspended = false;
    ExecutionMode m_mode = kIdle;
};
