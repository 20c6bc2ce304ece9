#include <OdDb/OdDbSequenceEnd.h>

ODDB_DEFINE_MEMBERS(OdDbSequenceEnd, OdDbEntity, L"SEQEND")
