#pragma once
// Input tracker that follows the pointer: each new point is passed to setValue.

#include <OdDb/OdEdInputTracker.h>
#include <OdGe/OdGePoint3d.h>

class OdEdPointTracker : public OdEdInputTracker
{
    ODRX_DECLARE_MEMBERS(OdEdPointTracker);

public:
    virtual void setValue(const OdGePoint3d& value) = 0;
};

using OdEdPointTrackerPtr = OdSmartPtr<OdEdPointTracker>;
