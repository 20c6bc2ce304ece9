#pragma once
// Something drawn while the person gives input (rubber band, dragged copy): it adds
// its drawables to a view when the request starts and removes them at the end.

#include <OdRoot/OdRxObject.h>

class OdGsView;

class OdEdInputTracker : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdEdInputTracker);

public:
    // Returns the number of drawables added.
    virtual int addDrawables(OdGsView* pView) = 0;
    virtual void removeDrawables(OdGsView* pView) = 0;
};

using OdEdInputTrackerPtr = OdSmartPtr<OdEdInputTracker>;
