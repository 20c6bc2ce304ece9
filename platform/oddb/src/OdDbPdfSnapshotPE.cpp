#include <OdDb/OdDbPdfSnapshotPE.h>

#include <OdDb/OdDbClassRegistry.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbPdfSnapshotPE, OdRxObject)
