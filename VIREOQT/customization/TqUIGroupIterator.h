#pragma once
// Walks the UI manager's registered customisation groups in name order, then the start-up
// group when it was asked for. Made by CTqUIImpl::CreateGroupIterator over a copy of the
// registry, so groups loaded or unloaded meanwhile do not disturb it; deleted by its user.

#include "customization/TqUIIteratorImpl.h"

#include <QString>

#include <map>

class CTqUIGroup;

// Holds the copy of the registry; a base of its own so that it exists before the walk.
struct CTqUIGroupIteratorSnapshot
{
    std::map<QString, CTqUIGroup*> m_groups;
};

class CTqUIGroupIterator : private CTqUIGroupIteratorSnapshot,
                           public CTqUIIteratorImpl<CTqUIGroup, std::map<QString, CTqUIGroup*>>
{
public:
    CTqUIGroupIterator(std::map<QString, CTqUIGroup*> groups, CTqUIGroup* startUpGroup)
        : CTqUIGroupIteratorSnapshot{std::move(groups)},
          CTqUIIteratorImpl(&m_groups, startUpGroup)
    {
    }
};
