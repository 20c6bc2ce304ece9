#include "input/TqDDPointTracker.h"

void CTqDDPointTracker::setValue(const OdGePoint3d& value)
{
    if (m_pointTracker != nullptr)
        m_pointTracker->setValue(value);
}
