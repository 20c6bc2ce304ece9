#pragma once
// The iterator over a map keyed by name (definitions by id, groups and workspaces by
// name), optionally followed by one extra item that is not in the map (the start-up group
// or workspace). The map is not owned and must outlive the iterator.

#include "customization/TqUIIterator.h"

template <class T, class Map> class CTqUIIteratorImpl : public CTqUIIterator<T>
{
public:
    // Stands on the first entry, or on the extra item when the map is empty.
    explicit CTqUIIteratorImpl(const Map* map, T* extra = nullptr) : m_map(map), m_extra(extra)
    {
        Rewind();
    }

    void Rewind() override
    {
        m_position = m_map->begin();
        m_onExtra = m_extra && m_map->empty();
    }
    bool Done() const override { return m_position == m_map->end() && !m_onExtra; }
    T* GetItem() const override
    {
        if (m_onExtra)
            return m_extra;
        return m_position == m_map->end() ? nullptr : &*m_position->second;
    }
    void Next() override
    {
        if (m_onExtra)
        {
            m_onExtra = false;
            return;
        }
        if (m_position == m_map->end())
            return;
        ++m_position;
        if (m_position == m_map->end() && m_extra)
            m_onExtra = true;
    }

private:
    const Map* m_map;
    T* m_extra;
    bool m_onExtra = false;
    typename Map::const_iterator m_position;
};
