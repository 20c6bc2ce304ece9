#include <OdDb/OdDbProxyObject.h>

ODDB_DEFINE_MEMBERS(OdDbProxyObject, OdDbObject, L"ACAD_PROXY_OBJECT")

OdDbProxyObject::OdDbProxyObject()
{
    appendSubclassMarker(kMarker);
}
