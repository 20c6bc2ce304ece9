#include <OdDb/OdDbBlockPool.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace
{

constexpr std::size_t kGrain = 8;
constexpr std::size_t kClasses = OdDbBlockPool::kLargest / kGrain;
// A slab holds many blocks of one size: large enough that slabs are few, small enough
// that a size used a little wastes little.
constexpr std::size_t kSlabBytes = std::size_t(64) << 10;
// The head of each slab links the slabs (so that they stay reachable) and keeps the
// blocks after it at a multiple of 16.
constexpr std::size_t kSlabHead = 16;

struct FreeBlock
{
    FreeBlock* next;
};

struct SizeClass
{
    FreeBlock* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

struct Pool
{
    std::atomic<bool> busy{false};
    SizeClass classes[kClasses];
    void* slabs = nullptr;
    std::size_t slabBytes = 0;
    std::size_t freeBytes = 0;

    void lock()
    {
        while (busy.exchange(true, std::memory_order_acquire))
            while (busy.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }
    void unlock() { busy.store(false, std::memory_order_release); }
};

// Made once and never taken down: objects may still go after static destruction.
Pool& pool()
{
    static Pool* s_pool = new Pool;
    return *s_pool;
}

std::size_t classOf(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / kGrain;
}

class PoolLock
{
public:
    explicit PoolLock(Pool& p) : m_pool(p) { m_pool.lock(); }
    ~PoolLock() { m_pool.unlock(); }
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;

private:
    Pool& m_pool;
};

} // namespace

namespace OdDbBlockPool
{

void* allocate(std::size_t size)
{
    if (size > kLargest)
        return ::operator new(size);
    Pool& p = pool();
    const std::size_t index = classOf(size);
    const std::size_t blockBytes = (index + 1) * kGrain;
    PoolLock lock(p);
    SizeClass& c = p.classes[index];
    if (FreeBlock* block = c.free)
    {
        c.free = block->next;
        p.freeBytes -= blockBytes;
        return block;
    }
    if (std::size_t(c.end - c.next) < blockBytes)
    {
        char* slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!slab)
            throw std::bad_alloc();
        *reinterpret_cast<void**>(slab) = p.slabs;
        p.slabs = slab;
        p.slabBytes += kSlabBytes;
        c.next = slab + kSlabHead;
        c.end = slab + kSlabBytes;
    }
    void* block = c.next;
    c.next += blockBytes;
    return block;
}

void release(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > kLargest)
    {
        ::operator delete(block);
        return;
    }
    Pool& p = pool();
    const std::size_t index = classOf(size);
    PoolLock lock(p);
    SizeClass& c = p.classes[index];
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
    p.freeBytes += (index + 1) * kGrain;
}

Usage usage()
{
    Pool& p = pool();
    PoolLock lock(p);
    Usage u;
    u.slabBytes = p.slabBytes;
    u.freeBytes = p.freeBytes;
    return u;
}

} // namespace OdDbBlockPool
