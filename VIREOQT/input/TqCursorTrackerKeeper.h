#pragma once
// Shows the pick-box or the big-cross cursor for as long as it lives, by listing
// itself (or its cross) in a wait's extra trackers. Object selection creates one on
// the stack around each prompt.

#include <TqCommandsBase/CTqBigCrossCursor.h>
#include <TqCommandsBase/CTqPickboxCursor.h>

#include <vector>

class CTqCursorTrackerKeeper : public CTqPickboxCursor
{
public:
    // Callers ask for at most one of the two cursors; with both, the pick box is
    // shown. Nothing is listed without a tracker list.
    CTqCursorTrackerKeeper(bool pickbox, bool bigCross, std::vector<CTqTracker*>* trackers);
    ~CTqCursorTrackerKeeper() override;

    CTqCursorTrackerKeeper(const CTqCursorTrackerKeeper&) = delete;
    CTqCursorTrackerKeeper& operator=(const CTqCursorTrackerKeeper&) = delete;

private:
    CTqBigCrossCursor m_bigCross;
    std::vector<CTqTracker*>* m_trackers;
    bool m_appended = false;
};
