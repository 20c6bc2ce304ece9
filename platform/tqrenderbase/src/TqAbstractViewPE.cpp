#include <TqRenderBase/CTqAbstractViewPE.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CTqAbstractViewPE, OdAbstractViewPE)
