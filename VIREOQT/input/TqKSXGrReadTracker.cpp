#include "input/TqKSXGrReadTracker.h"

#include "commands/TqSendCommand.h"

#include <TqRenderBase/CTqHitTestInfo.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <OdGe/OdGeTol.h>

#include <limits>

namespace
{
// Stands for "no point yet": every real point differs from it.
OdGePoint3d ksxGrReadFarPoint()
{
    const double far = std::numeric_limits<double>::max();
    return OdGePoint3d(far, far, far);
}
} // namespace

CTqKSXGrReadTracker::CTqKSXGrReadTracker(int flags, bool track, int* type)
    : m_flags(flags), m_track(track), m_cursorType((flags & 4) != 0 && type != nullptr ? *type : 0)
{
}

void CTqKSXGrReadTracker::Update(CTqTrackerContext* context, CTqHitTestInfo* info)
{
    if (!m_armed || info == nullptr)
        return;
    if (info->IsKeyboardInput())
    {
        // The key answers this read; it must not also be typed into the command line.
        info->TakeKeyboardInput();
        m_lastPoint = ksxGrReadFarPoint();
        m_keyText = info->GetText();
        m_key = true;
        Send(info->GetDocument(), OdResBuf::newRb(OdResBuf::kRtString, OdString(m_keyText)));
        return;
    }
    if (!info->IsPointerUpdate() && !info->IsPointerButton())
        return;
    const OdGePoint3d point = context != nullptr ? context->GetCurrentPoint() : OdGePoint3d();
    if (info->IsButtonPressed(CTqHitTestInfo::kLeft) ||
        info->IsButtonPressed(CTqHitTestInfo::kRight) ||
        info->IsButtonPressed(CTqHitTestInfo::kMiddle))
    {
        info->TakePointerButton();
        m_lastPoint = ksxGrReadFarPoint();
        m_moved = false;
        Send(info->GetDocument(), OdResBuf::newRb(5009, point));
        return;
    }
    if (!m_track || point.isEqualTo(m_lastPoint, OdGeContext::gTol))
        return;
    m_lastPoint = point;
    m_moved = true;
    Send(info->GetDocument(), OdResBuf::newRb(5009, m_lastPoint));
}

void CTqKSXGrReadTracker::Send(CTqDocument* document, const OdResBufPtr& token)
{
    // One wait reports one event.
    m_armed = false;
    SendToken(document, token);
}

void CTqKSXGrReadTracker::SendToken(CTqDocument* document, const OdResBufPtr& token)
{
    token->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
    TqSendCommand(true, document, nullptr, token);
}
