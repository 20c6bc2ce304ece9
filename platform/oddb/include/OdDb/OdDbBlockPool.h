#pragma once
// Storage of the many small pieces a drawing holds: its objects and their item lists.
// Blocks of one size come from large slabs of that size, with no bookkeeping beside
// each block, and a block given back waits on the free list of its size for the next
// one asked for. A drawing of a million entities thus saves the general heap's header
// and rounding on two blocks of each, and the time the heap spends on them. The slabs
// stay for the life of the process; larger blocks come from the general heap.

#include <cstddef>
#include <new>

namespace OdDbBlockPool
{
// Largest block kept in slabs; sizes are rounded up to a multiple of 8 bytes, and a
// block whose size is a multiple of 16 starts at a multiple of 16.
constexpr std::size_t kLargest = 512;

// Raises std::bad_alloc when the heap gives no slab.
void* allocate(std::size_t size);
// size: the size the block was asked for with.
void release(void* block, std::size_t size) noexcept;

// Bytes held in slabs, on the free lists and handed out (for tests and measurements).
struct Usage
{
    std::size_t slabBytes = 0;
    std::size_t freeBytes = 0;
};
Usage usage();
} // namespace OdDbBlockPool

// Standard allocator over the pool, for containers whose many small instances a
// drawing keeps (all instances are interchangeable).
template <class T>
class OdDbPoolAllocator
{
public:
    using value_type = T;

    OdDbPoolAllocator() noexcept = default;
    template <class U>
    OdDbPoolAllocator(const OdDbPoolAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(OdDbBlockPool::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { OdDbBlockPool::release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const OdDbPoolAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const OdDbPoolAllocator<U>&) const noexcept
    {
        return false;
    }
};
