#pragma once
// A stack of its own for one run of command input, on the GUI thread: the run can hand
// control back to whoever entered it (Leave) and go on where it stopped when it is
// entered again (Enter). Used for the command calls of LISP programs, whose command may
// wait at a prompt for the program's next call. Exceptions never cross from one stack
// to the other: the body's own are caught at its end.

#include <functional>

#include <ucontext.h>

class CTqCommandFiber
{
public:
    explicit CTqCommandFiber(std::function<void()> body);
    // Frees the stack; the body must have finished or never started.
    ~CTqCommandFiber();
    CTqCommandFiber(const CTqCommandFiber&) = delete;
    CTqCommandFiber& operator=(const CTqCommandFiber&) = delete;

    // Runs the body from where it stands until it leaves or ends. False, and nothing
    // run, when no stack could be made for it or it has finished.
    bool Enter();
    // From inside the body only: control goes back to the caller of Enter.
    void Leave();
    bool IsFinished() const { return m_finished; }
    // Whether control is on this fiber's stack now (also in a fiber it entered).
    bool IsRunning() const { return m_running; }
    // The fiber whose stack control is on; null on the thread's own stack.
    static CTqCommandFiber* Current();

private:
    static void Entry();

    std::function<void()> m_body;
    ucontext_t m_own{};
    ucontext_t m_caller{};
    void* m_stack = nullptr;
    bool m_started = false;
    bool m_finished = false;
    bool m_running = false;
    CTqCommandFiber* m_enteredFrom = nullptr;
};
