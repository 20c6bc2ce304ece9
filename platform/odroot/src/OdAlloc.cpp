/*
 * Heap entry points over malloc, realloc and free; odrxAlloc and odrxRealloc first consult a
 * shared atomic countdown that can make one call return null.
 */
#include <OdRoot/OdAlloc.h>
#include <OdRoot/StandInAllocHooks.h>

#include <StandIn/Reset.h>

#include <atomic>
#include <cstdlib>

namespace
{
// Allocations left until the one that fails; 0 = none fails.
std::atomic<int> s_failCountdown{0};

bool allocationFails()
{
    int left = s_failCountdown.load();
    // A failed exchange reloads left, so concurrent callers take distinct counts: from 2, one call
    // succeeds and the next fails.
    while (left > 0)
    {
        if (s_failCountdown.compare_exchange_weak(left, left - 1))
            return left == 1;
    }
    return false;
}

const bool s_allocResetRegistered = standin::registerReset([] { s_failCountdown = 0; });
} // namespace

void* odrxAlloc(std::size_t size)
{
    if (allocationFails())
        return nullptr;
    // malloc(0) may return null, which would look like exhaustion.
    return std::malloc(size ? size : 1);
}

void* odrxRealloc(void* block, std::size_t newSize, std::size_t)
{
    if (allocationFails())
        return nullptr;
    return std::realloc(block, newSize ? newSize : 1);
}

void odrxFree(void* block)
{
    std::free(block);
}

void standin::odroot::failNextAlloc(int n)
{
    s_failCountdown = n > 0 ? n : 0;
}
