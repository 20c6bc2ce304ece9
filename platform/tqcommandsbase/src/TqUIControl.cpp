#include <TqCommandsBase/CTqUIControl.h>

#include <OdRoot/OdAlloc.h>

#include <new>

void* CTqUIControl::operator new(std::size_t size)
{
    void* block = odrxAlloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void CTqUIControl::operator delete(void* block) noexcept
{
    odrxFree(block);
}
