#include <OdDb/OdDbProxyEntity.h>

ODDB_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity, L"ACAD_PROXY_ENTITY")

OdDbProxyEntity::OdDbProxyEntity()
{
    appendSubclassMarker(kMarker);
}
