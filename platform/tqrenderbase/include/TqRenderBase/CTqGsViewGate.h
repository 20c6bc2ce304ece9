#pragma once
// The run-time class through which the view extensions are known to the CAD
// library's class registry; registered by the services object with them and
// removed at the stop.

#include <OdRoot/OdRxObject.h>

class CTqGsViewGate : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(CTqGsViewGate);
};
