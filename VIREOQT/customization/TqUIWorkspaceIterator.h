#pragma once
// Walks the UI manager's workspaces in name order, then the start-up workspace when it
// was asked for. Made by CTqUIImpl::CreateWorkspaceIterator over a copy of the list, so
// workspaces added or removed meanwhile do not disturb it; deleted by its user.

#include <vector>

class CTqUIWorkspace;

class CTqUIWorkspaceIterator
{
public:
    explicit CTqUIWorkspaceIterator(std::vector<CTqUIWorkspace*> workspaces)
        : m_workspaces(std::move(workspaces))
    {
    }

    bool Done() const { return m_index >= m_workspaces.size(); }
    CTqUIWorkspace* GetItem() const { return Done() ? nullptr : m_workspaces[m_index]; }
    void Next() { ++m_index; }
    void Rewind() { m_index = 0; }

private:
    std::vector<CTqUIWorkspace*> m_workspaces;
    size_t m_index = 0;
};
