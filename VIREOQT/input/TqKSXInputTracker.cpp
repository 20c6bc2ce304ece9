#include "input/TqKSXInputTracker.h"

#include <TqRenderBase/CTqHitTestInfo.h>

void CTqKSXInputTracker::Update(CTqTrackerContext*, CTqHitTestInfo* info)
{
    if (info != nullptr && (m_flags & 32) == 0 && info->IsKeyboardInput())
        info->HandOnKeyboardInput();
}
