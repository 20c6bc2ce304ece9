#include <OdDb/OdDbBlockBegin.h>
#include <OdDb/OdDbBlockTableRecord.h>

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

OdResult OdDbBlockBegin::dxfInFields(OdDbDxfFiler* pFiler)
{
    const OdDbFieldDef name(kMarker, 2, L"");
    const OdString former = isDBRO() ? fieldString(name) : OdString();
    const OdResult result = OdDbEntity::dxfInFields(pFiler);
    const OdString given = fieldString(name);
    if (result != eOk || former.isEmpty() || given == former)
        return result;
    // The record renames the block, checks the name and writes it back here.
    setFieldString(name, former);
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(ownerId().openObject(OdDb::kForWrite).get());
    if (!block.isNull() && !given.isEmpty())
        block->setName(given);
    return result;
}
