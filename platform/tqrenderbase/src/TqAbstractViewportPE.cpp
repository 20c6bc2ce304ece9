#include <TqRenderBase/CTqAbstractViewportPE.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAbstractViewportPE, OdDbAbstractViewportData)
