#include "input/TqDDUserTracker.h"

int CTqDDUserTracker::addDrawables(OdGsView* view)
{
    return m_tracker != nullptr ? m_tracker->addDrawables(view) : 0;
}

void CTqDDUserTracker::removeDrawables(OdGsView* view)
{
    if (m_tracker != nullptr)
        m_tracker->removeDrawables(view);
}
