#pragma once
// Walks the UI manager's loaded customisation groups in load order. Made by
// CTqUIImpl::CreateGroupIterator over a copy of the list, so groups loaded or unloaded
// meanwhile do not disturb it; deleted by its user.

#include <vector>

class CTqUIGroup;

class CTqUIGroupIterator
{
public:
    explicit CTqUIGroupIterator(std::vector<CTqUIGroup*> groups) : m_groups(std::move(groups)) {}

    bool Done() const { return m_index >= m_groups.size(); }
    CTqUIGroup* GetItem() const { return Done() ? nullptr : m_groups[m_index]; }
    void Next() { ++m_index; }

private:
    std::vector<CTqUIGroup*> m_groups;
    size_t m_index = 0;
};
