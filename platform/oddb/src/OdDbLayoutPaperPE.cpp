#include <OdDb/OdDbLayoutPaperPE.h>

#include <OdDb/OdDbClassRegistry.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbLayoutPaperPE, OdRxObject)
