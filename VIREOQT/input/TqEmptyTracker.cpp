#include <Tq/CTqEmptyTracker.h>

CTqString CTqEmptyTracker::GetName() const
{
    return m_name;
}
