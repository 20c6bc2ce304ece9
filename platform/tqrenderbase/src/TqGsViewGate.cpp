/*
 * Defines the OdRx class data of CTqGsViewGate, without a registry constructor.
 */
#include <TqRenderBase/CTqGsViewGate.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqGsViewGate, OdRxObject)
