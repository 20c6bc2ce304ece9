#pragma once
// The cursor of a corner or vertex prompt: a cross through the whole view at the
// cursor point. The selection prompt lists one while it asks for a corner or vertex.

#include <Tq/CTqTracker.h>

class CTqBigCrossCursor : public CTqTracker
{
public:
    CTqString GetName() const override { return CTqString(L"CTqBigCrossCursor"); }
    // A horizontal and a vertical line across the whole widget through the
    // context's current point.
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const override;
};
