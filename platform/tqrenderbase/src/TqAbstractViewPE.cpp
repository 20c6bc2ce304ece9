#include <TqRenderBase/CTqAbstractViewPE.h>

#include <OdRoot/OdRxClass.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAbstractViewPE, OdAbstractViewPE)
