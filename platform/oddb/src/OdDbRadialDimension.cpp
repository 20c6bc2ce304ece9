#include <OdDb/OdDbRadialDimension.h>

ODDB_DEFINE_MEMBERS(OdDbRadialDimension, OdDbDimension, L"DIMENSION")
