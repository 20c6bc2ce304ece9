/*
 * Sets aside a range of address space and gives it back on request, so that allocations have room
 * again. The range, its size and a released flag are atomics shared by the whole process, and one
 * range is held at a time.
 */
#include <Tq/TqMemoryReserve.h>

#include <sys/mman.h>

#include <atomic>

namespace
{
struct Reserve
{
    std::atomic<void*> where{nullptr};
    std::atomic<std::size_t> size{0};
    std::atomic<bool> released{false};
};

Reserve& reserve()
{
    static Reserve kept;
    return kept;
}
} // namespace

bool TqMemoryReserve::Keep(std::size_t bytes)
{
    if (bytes == 0 || reserve().where.load() != nullptr)
        return false;
    // Inaccessible pages count against an address-space limit, as the allocations
    // that later fail do, but are never charged as memory.
    void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    reserve().size.store(bytes);
    void* none = nullptr;
    // The range is stored only if the slot is still empty; otherwise this call unmaps its own.
    if (!reserve().where.compare_exchange_strong(none, room))
    {
        ::munmap(room, bytes);
        return false;
    }
    return true;
}

bool TqMemoryReserve::Release()
{
    // The exchange empties the slot in one step, so of several callers only one unmaps the range.
    void* room = reserve().where.exchange(nullptr);
    if (room == nullptr)
        return false;
    ::munmap(room, reserve().size.load());
    // Nothing resets this flag, so it stays set even if Keep maps a new range.
    reserve().released = true;
    return true;
}

bool TqMemoryReserve::IsReleased()
{
    return reserve().released.load();
}
