#pragma once
// Carries a point tracker of the CAD library into a point prompt of the program: the
// cursor points of the wait reach the wrapped tracker, as do its drawables. The
// user-input adapter makes one on the stack of getPoint.

#include "input/TqDDUserTracker.h"

class CTqDDPointTracker : public CTqDDUserTracker
{
public:
    // tracker may be null.
    explicit CTqDDPointTracker(OdEdPointTracker* tracker)
        : CTqDDUserTracker(tracker), m_pointTracker(tracker)
    {
    }

    void setValue(const OdGePoint3d& value) override;

private:
    OdEdPointTracker* m_pointTracker;
};
