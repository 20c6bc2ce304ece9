#include <OdDb/OdDbVertex.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbVertex, OdDbEntity)
