#pragma once
// The view a viewport drawing is made for: its world-to-eye transform.

#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdRxObject.h>

class OdGiViewport : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdGiViewport);

public:
    virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
    virtual OdGeMatrix3d getEyeToWorldTransform() const = 0;
};
