#pragma once
// The walk through nested blocks that the extents of block references and dimensions
// take: a block is not measured inside itself (a block that inserts itself, directly
// or through others), nor deeper than a limit, and what one entity's extents go
// through is bounded, however often blocks insert one another.

#include <OdDb/OdDbObjectId.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace oddbgeo
{

class NestedExtentsLevel
{
public:
    // owner: the block the entity lies in; block: the one whose entities it measures.
    NestedExtentsLevel(OdDbStub* owner, OdDbStub* block) : m_walk(walk())
    {
        m_top = m_walk.blocks.empty();
        if (m_top)
        {
            // The entity asked first lies in its owner, which it is inside already.
            m_walk.measured = 0;
            m_walk.blocks.push_back(owner);
        }
        ++m_walk.measured;
        m_entered = block != nullptr && m_walk.blocks.size() <= kMostNested &&
                    m_walk.measured < kMostMeasured &&
                    std::find(m_walk.blocks.begin(), m_walk.blocks.end(), block) ==
                        m_walk.blocks.end();
        if (m_entered)
            m_walk.blocks.push_back(block);
    }
    ~NestedExtentsLevel()
    {
        if (m_entered)
            m_walk.blocks.pop_back();
        if (m_top)
            m_walk.blocks.clear();
    }
    NestedExtentsLevel(const NestedExtentsLevel&) = delete;
    NestedExtentsLevel& operator=(const NestedExtentsLevel&) = delete;

    // Whether the block's entities are measured.
    bool Entered() const { return m_entered; }
    // Whether one more entity of the block may be measured.
    bool MayMeasure() { return ++m_walk.measured < kMostMeasured; }

private:
    // Blocks nested deeper than this add nothing more to the extents.
    static constexpr size_t kMostNested = 32;
    // Entities and blocks one entity's extents may go through.
    static constexpr size_t kMostMeasured = size_t(1) << 18;

    struct Walk
    {
        // From the owner of the entity asked first down.
        std::vector<OdDbStub*> blocks;
        size_t measured = 0;
    };
    static Walk& walk()
    {
        thread_local Walk s_walk;
        return s_walk;
    }

    Walk& m_walk;
    bool m_top = false;
    bool m_entered = false;
};

} // namespace oddbgeo
