#include <TqRenderBase/CTqInputPointManagerImpl.h>

void CTqInputPointManagerImpl::OnIdle()
{
    // Trackers, snaps and picks are worked out at each input event, so nothing here
    // waits for idle time.
}
