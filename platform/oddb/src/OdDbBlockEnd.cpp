#include <OdDb/OdDbBlockEnd.h>

ODDB_DEFINE_MEMBERS(OdDbBlockEnd, OdDbEntity, L"ENDBLK")

OdDbBlockEnd::OdDbBlockEnd()
{
    appendSubclassMarker(kMarker);
}
