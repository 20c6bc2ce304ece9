#include <OdDb/OdDbPlaceHolder.h>

ODDB_DEFINE_MEMBERS(OdDbPlaceHolder, OdDbObject, L"ACDBPLACEHOLDER")

OdDbPlaceHolder::OdDbPlaceHolder() = default;
