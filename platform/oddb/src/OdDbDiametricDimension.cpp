#include <OdDb/OdDbDiametricDimension.h>

ODDB_DEFINE_MEMBERS(OdDbDiametricDimension, OdDbDimension, L"DIMENSION")
