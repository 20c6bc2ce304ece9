#include <OdDb/OdDbPolygonMeshVertex.h>

ODDB_DEFINE_MEMBERS(OdDbPolygonMeshVertex, OdDbVertex, L"VERTEX")
