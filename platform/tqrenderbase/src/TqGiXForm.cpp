/*
 * Defines the OdRx run-time class data of CTqGiXForm, derived from OdRxObject.
 */
#include <TqRenderBase/CTqGiXForm.h>

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>

ODRX_CONS_DEFINE_MEMBERS(CTqGiXForm, OdRxObject, RXIMPL_CONSTR)
