#include "TqRealtimePanTracker.h"

#include <TqRenderBase/CTqHitTestInfo.h>
#include <TqRenderBase/CTqView.h>

#include <utility>

CTqRealtimePanTracker::CTqRealtimePanTracker(CTqView* view, std::function<void()> end)
    : m_view(view), m_end(std::move(end))
{
}

void CTqRealtimePanTracker::Update(CTqTrackerContext*, CTqHitTestInfo* hit)
{
    if (hit == nullptr || m_ended)
        return;
    const OdGePoint2d point = hit->GetScreenPoint();
    const bool dragging =
        hit->IsButtonHeld(CTqHitTestInfo::kMiddle) || hit->IsButtonHeld(CTqHitTestInfo::kLeft);
    if (m_started && dragging && m_view != nullptr && point != m_last)
    {
        // Both pixels are taken to the drawing before the camera moves: the drawing
        // point under the last pixel comes under the cursor.
        m_view->Pan(m_view->ScreenToWorld(m_last) - m_view->ScreenToWorld(point));
    }
    m_last = point;
    m_started = true;
    if (hit->IsButtonReleased(CTqHitTestInfo::kMiddle) || hit->IsEscape())
    {
        // The pan answers its Escape itself: it is not a cancel of the command the pan
        // interrupted.
        if (hit->IsEscape())
            hit->TakeKeyboardInput();
        m_ended = true;
        if (m_end)
            m_end();
    }
}
