#pragma once
// Point tracker that also gives the base point it is anchored to (rubber bands).

#include <OdDb/OdEdPointTracker.h>

class OdEdPointDefTracker : public OdEdPointTracker
{
    ODRX_DECLARE_MEMBERS(OdEdPointDefTracker);

public:
    virtual OdGePoint3d basePoint() const = 0;
};

using OdEdPointDefTrackerPtr = OdSmartPtr<OdEdPointDefTracker>;
