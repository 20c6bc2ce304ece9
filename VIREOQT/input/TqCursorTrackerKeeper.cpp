#include "input/TqCursorTrackerKeeper.h"

CTqCursorTrackerKeeper::CTqCursorTrackerKeeper(bool pickbox, bool bigCross,
                                               std::vector<CTqTracker*>* trackers)
    : m_trackers(trackers)
{
    if (m_trackers == nullptr)
        return;
    if (pickbox)
        m_trackers->push_back(this);
    else if (bigCross)
        m_trackers->push_back(&m_bigCross);
    m_appended = pickbox || bigCross;
}

CTqCursorTrackerKeeper::~CTqCursorTrackerKeeper()
{
    if (m_appended && !m_trackers->empty())
        m_trackers->pop_back();
}
