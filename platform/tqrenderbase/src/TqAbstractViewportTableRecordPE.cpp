#include <TqRenderBase/CTqAbstractViewportTableRecordPE.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAbstractViewportTableRecordPE, OdDbAbstractViewportData)
