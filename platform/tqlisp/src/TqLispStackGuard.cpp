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
} // namespace

CTqLispStackGuard::CTqLispStackGuard()
{
    if (t_guards++ > 0)
        return;
    const std::uintptr_t start = stackPosition();
    t_floor = start > kBudget ? start - kBudget : 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0)
    {
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attributes, &low, &size) == 0)
            t_floor = std::max(t_floor, reinterpret_cast<std::uintptr_t>(low) + kReserve);
        pthread_attr_destroy(&attributes);
    }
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
