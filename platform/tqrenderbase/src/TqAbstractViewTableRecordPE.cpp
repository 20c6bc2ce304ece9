#include <TqRenderBase/CTqAbstractViewTableRecordPE.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAbstractViewTableRecordPE, OdDbAbstractViewportData)
