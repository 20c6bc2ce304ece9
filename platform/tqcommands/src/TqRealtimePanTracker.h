#pragma once
// The tracker of the real-time pan: while the middle or left button is held, each
// cursor move moves the view so that the drawing follows the cursor; releasing the
// middle button, or Escape over the view, ends the pan. Made and listed by
// "'._PAN_INTERNAL" for its wait.

#include <Tq/CTqTracker.h>

#include <OdGe/OdGePoint2d.h>

#include <functional>

class CTqView;

class CTqRealtimePanTracker : public CTqTracker
{
public:
    // end runs once, when the pan should end; the view must outlive the tracker.
    CTqRealtimePanTracker(CTqView* view, std::function<void()> end);

    CTqString GetName() const override { return CTqString(L"CTqRealtimePanTracker"); }
    void Update(CTqTrackerContext* context, CTqHitTestInfo* hit) override;

    bool HasEnded() const { return m_ended; }

private:
    CTqView* m_view;
    std::function<void()> m_end;
    OdGePoint2d m_last;
    bool m_started = false;
    bool m_ended = false;
};
