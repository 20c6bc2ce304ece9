#include <OdDb/OdDbSolid.h>

ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity, L"SOLID")
