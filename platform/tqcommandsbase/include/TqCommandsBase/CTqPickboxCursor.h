#pragma once
// The cursor of an object pick: a square of PICKBOX pixels around the cursor point.
// The selection prompt lists one while it asks for a pick; it owns it for that wait.

#include <Tq/CTqTracker.h>

class CTqPickboxCursor : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"CTqPickboxCursor"); }
    // The square around the context's current point, PICKBOX pixels from it to
    // each side (3 without host services).
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;
};
