#include <TqRenderBase/CTqGsViewGate.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqGsViewGate, OdRxObject)
