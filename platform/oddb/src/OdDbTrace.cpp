/*
 * Defines the runtime class members of TRACE, with OdDbEntity as parent.
 */
#include <OdDb/OdDbTrace.h>

ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbEntity, L"TRACE")
