#include <TqRenderBase/CTqInputPointManagerImpl.h>

#include <algorithm>

void CTqInputPointManagerImpl::AddOtrackBasePoint(const CTqOsnapPointImpl& point, bool placed)
{
    const auto same = std::find_if(m_otrackBasePoints.begin(), m_otrackBasePoints.end(),
                                   [&](const OtrackBasePoint& listed)
                                   { return listed.point.GetPoint() == point.GetPoint(); });
    if (same != m_otrackBasePoints.end())
        *same = OtrackBasePoint{point, placed};
    else
        m_otrackBasePoints.push_back(OtrackBasePoint{point, placed});
}
