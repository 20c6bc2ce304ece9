/*
 * Defines the run-time class members through which the clipper is registered and created.
 */
#include "app/TqGeometryClipperImpl.h"

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdRxObjectImpl.h>

ODRX_CONS_DEFINE_MEMBERS(CTqGeometryClipperImpl, CTqGeometryClipper, RXIMPL_CONSTR)
