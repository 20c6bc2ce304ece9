#include <Tq/CTqGeometryClipper.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqGeometryClipper, OdRxObject)
