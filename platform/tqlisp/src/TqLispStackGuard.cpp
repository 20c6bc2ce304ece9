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

__attribute__((noinline)) std::uintptr_t stackPosition()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// The lowest address of the thread's stack; 0 when unknown. Looked up once per thread:
// for the main thread the lookup reads the process's memory map, which would
// otherwise cost more than reading a typed expression.
std::uintptr_t stackLow()
{
    thread_local const std::uintptr_t s_low = []
    {
        std::uintptr_t low = 0;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0)
        {
            void* address = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attributes, &address, &size) == 0)
                low = reinterpret_cast<std::uintptr_t>(address);
            pthread_attr_destroy(&attributes);
        }
        return low;
    }();
    return s_low;
}
} // namespace

CTqLispStackGuard::CTqLispStackGuard()
{
    if (t_guards++ > 0)
        return;
    const std::uintptr_t start = stackPosition();
    t_floor = start > kBudget ? start - kBudget : 0;
    if (const std::uintptr_t low = stackLow())
        t_floor = std::max(t_floor, low + kReserve);
}

CTqLispStackGuard::~CTqLispStackGuard()
{
    --t_guards;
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
