#include <OdDb/OdDbBlockBegin.h>

ODDB_DEFINE_MEMBERS(OdDbBlockBegin, OdDbEntity, L"BLOCK")

namespace
{
const OdDbFieldTable s_blockBeginFields(OdDbBlockBegin::kMarker,
                              {{OdDbBlockBegin::kMarker, 2, L""},
                               {OdDbBlockBegin::kMarker, 70, 0},
                               {OdDbBlockBegin::kMarker, 10, 0.0, 0.0, 0.0},
                               {OdDbBlockBegin::kMarker, 3, L""},
                               {OdDbBlockBegin::kMarker, 1, L""}});
} // namespace

OdDbBlockBegin::OdDbBlockBegin()
{
    appendSubclassMarker(kMarker);
}
