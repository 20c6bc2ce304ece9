#include <OdDb/OdDbPolyFaceMeshVertex.h>

ODDB_DEFINE_MEMBERS(OdDbPolyFaceMeshVertex, OdDbVertex, L"VERTEX")
