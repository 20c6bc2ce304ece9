#pragma once
// The render-base library's transform: a run-time class holding the matrix that
// takes geometry into the coordinates it is drawn in. The services object registers
// the class when the CAD library starts (rxInit) and removes it at the stop.

#include <OdGe/OdGeMatrix3d.h>
#include <OdRoot/OdRxObject.h>

class CTqGiXForm : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(CTqGiXForm);

public:
    void SetTransform(const OdGeMatrix3d& transform) { m_transform = transform; }
    const OdGeMatrix3d& GetTransform() const { return m_transform; }

private:
    OdGeMatrix3d m_transform;
};

using CTqGiXFormPtr = OdSmartPtr<CTqGiXForm>;
