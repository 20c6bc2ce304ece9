#pragma once
// A history stack of one record type kept by value, newest last: the base of the
// command modules' own per-drawing histories. Records of another type are not
// pushed. Memory comes from the CAD library's heap, as for the program's stacks.

#include <Tq/CTqHistoryStack.h>

#include <OdRoot/OdAlloc.h>

#include <deque>
#include <new>

template <class Item> class CTqSimpleHistoryStack : public CTqHistoryStack
{
public:
    bool IsEmpty() override { return m_items.empty(); }
    CTqHistoryItem* Top() override { return m_items.empty() ? nullptr : &m_items.back(); }
    void Pop() override
    {
        if (!m_items.empty())
            m_items.pop_back();
    }
    void Push(CTqHistoryItem& item) override
    {
        if (const Item* typed = dynamic_cast<const Item*>(&item))
            m_items.push_back(*typed);
    }
    int GetStackDepth() override { return int(m_items.size()); }

    static void* operator new(std::size_t size)
    {
        if (void* block = odrxAlloc(size))
            return block;
        throw std::bad_alloc();
    }
    static void operator delete(void* block) { odrxFree(block); }

private:
    std::deque<Item> m_items;
};
