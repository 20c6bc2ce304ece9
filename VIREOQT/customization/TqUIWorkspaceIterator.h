#pragma once
// Walks the UI manager's workspaces in name order, then the start-up workspace when it
// was asked for. Made by CTqUIImpl::CreateWorkspaceIterator over a copy of the registry,
// so workspaces added or removed meanwhile do not disturb it; deleted by its user.

#include "customization/TqUIIteratorImpl.h"

#include <QString>

#include <map>

class CTqUIWorkspace;

// Holds the copy of the registry; a base of its own so that it exists before the walk.
struct CTqUIWorkspaceIteratorSnapshot
{
    std::map<QString, CTqUIWorkspace*> m_workspaces;
};

class CTqUIWorkspaceIterator
    : private CTqUIWorkspaceIteratorSnapshot,
      public CTqUIIteratorImpl<CTqUIWorkspace, std::map<QString, CTqUIWorkspace*>>
{
public:
    CTqUIWorkspaceIterator(std::map<QString, CTqUIWorkspace*> workspaces,
                           CTqUIWorkspace* startUpWorkspace)
        : CTqUIWorkspaceIteratorSnapshot{std::move(workspaces)},
          CTqUIIteratorImpl(&m_workspaces, startUpWorkspace)
    {
    }
};
