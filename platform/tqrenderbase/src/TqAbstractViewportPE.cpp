#include <TqRenderBase/CTqAbstractViewportPE.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAbstractViewportPE, OdDbAbstractViewportData)
