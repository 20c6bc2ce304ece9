#include "TqLispStackGuard.h"

#include "TqLispError.h"

#include <pthread.h>

#include <algorithm>

namespace
{
// At most this much stack for one evaluation, and always this much left unused
// for the program's own frames when the thread's stack is smaller.
constexpr std::uintptr_t kBudget = std::uintptr_t(4) << 20;
constexpr std::uintptr_t kReserve = std::uintptr_t(256) << 10;

thread_local int t_guards = 0;
thread_local std::uintptr_t t_floor = 0;
// Where the evaluation that set t_floor started: a nested one lies between the two.
thread_local std::uintptr_t t_start = 0;

__attribute__((noinline)) std::uintptr_t stackPosition()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

struct LispThreadStack
{
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

// The bounds of the thread's own stack; zero when unknown. Looked up once per thread:
// for the main thread the lookup reads the process's memory map, which would
// otherwise cost more than reading a typed expression.
const LispThreadStack& threadStack()
{
    thread_local const LispThreadStack s_stack = []
    {
        LispThreadStack bounds;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0)
        {
            void* address = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attributes, &address, &size) == 0)
            {
                bounds.low = reinterpret_cast<std::uintptr_t>(address);
                bounds.high = bounds.low + size;
            }
            pthread_attr_destroy(&attributes);
        }
        return bounds;
    }();
    return s_stack;
}

// The lowest address an evaluation starting at start may use. The thread's own stack
// keeps its reserve; a stack of another kind is known to hold at least the budget.
std::uintptr_t lispFloorFrom(std::uintptr_t start)
{
    std::uintptr_t floor = start > kBudget ? start - kBudget : 0;
    const LispThreadStack& stack = threadStack();
    if (stack.low != 0 && start >= stack.low && start < stack.high)
        floor = std::max(floor, stack.low + kReserve);
    return floor;
}
} // namespace

CTqLispStackGuard::CTqLispStackGuard()
{
    const std::uintptr_t start = stackPosition();
    if (t_guards++ > 0)
    {
        // Nested on the same stack: the outer room holds.
        if (start > t_floor && start <= t_start)
            return;
        m_ownRoom = true;
        m_outerFloor = t_floor;
        m_outerStart = t_start;
    }
    t_start = start;
    t_floor = lispFloorFrom(start);
}

CTqLispStackGuard::~CTqLispStackGuard()
{
    --t_guards;
    if (m_ownRoom)
    {
        t_floor = m_outerFloor;
        t_start = m_outerStart;
    }
}

void CTqLispStackGuard::check()
{
    if (t_guards > 0 && stackPosition() < t_floor)
        throw CTqLispError(L"internal stack limit reached");
}

bool CTqLispStackGuard::hasRoom(std::uintptr_t bytes)
{
    if (t_guards == 0)
        return true;
    const std::uintptr_t position = stackPosition();
    return position > t_floor && position - t_floor > bytes;
}
