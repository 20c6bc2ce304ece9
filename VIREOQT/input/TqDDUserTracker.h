#pragma once
// Carries an input tracker of the CAD library into a prompt of the program: the
// prompt's wait hands it the cursor points, it forwards the drawables (and, for a
// point tracker, the points) to the wrapped tracker. The user-input adapter makes one
// on the stack of each call.

#include <Tq/CTqEdInputTracker.h>

class CTqDDUserTracker : public CTqEdInputTracker
{
public:
    // tracker may be null.
    explicit CTqDDUserTracker(OdEdInputTracker* tracker) : m_tracker(tracker) {}

    int addDrawables(OdGsView* view) override;
    void removeDrawables(OdGsView* view) override;
    // A text or number tracker has no point value.
    void setValue(const OdGePoint3d&) override {}

private:
    OdEdInputTracker* m_tracker;
};
