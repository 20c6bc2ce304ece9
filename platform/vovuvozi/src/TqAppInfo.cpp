// Run-time class members of the add-on application entry.

#include <Tq/CTqAppInfo.h>

#include <OdRoot/OdRxClass.h>
#include <OdRoot/OdString.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAppInfo, OdRxObject)
