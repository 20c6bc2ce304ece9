#pragma once
// Keeps runaway recursion (deep nesting read, printed or evaluated) from exhausting
// the thread's stack: the outermost guard of a thread notes where the evaluation
// starts and how much stack is left; check() raises a LISP error once that room is
// spent. The engine holds a guard around every evaluation; the recursive steps call check().
// An evaluation that starts on another stack than the one around it (a command run on a
// stack of its own, nested in a program's evaluation) gets a room of its own on that
// stack until its guard ends.

#include <cstdint>

class CTqLispStackGuard
{
public:
    CTqLispStackGuard();
    ~CTqLispStackGuard();
    CTqLispStackGuard(const CTqLispStackGuard&) = delete;
    CTqLispStackGuard& operator=(const CTqLispStackGuard&) = delete;

    // Raises "internal stack limit reached" when the stack has grown past the limit;
    // does nothing outside a guard.
    static void check();
    // Whether more than bytes of the evaluation's stack are left (always outside a
    // guard): a handler run on an error must not start where the limit is near.
    static bool hasRoom(std::uintptr_t bytes);

private:
    bool m_ownRoom = false;
    std::uintptr_t m_outerFloor = 0;
    std::uintptr_t m_outerStart = 0;
};
