#include "input/TqEmptyTracker.h"

CTqString CTqEmptyTracker::GetName() const
{
    return m_name;
}
