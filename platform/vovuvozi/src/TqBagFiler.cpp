#include <Tq/CTqBagFiler.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqBagFiler, OdDbDxfFiler)
