#include <OdDb/OdDb3dPolylineVertex.h>

ODDB_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, L"VERTEX")
