#pragma once
// BLOCK entity: opens a block definition and carries its base point, name, flags,
// external path and description ("AcDbBlockBegin" section: 2, 70, 10, 3, 1, 4).
// Owned by its block table record, which reads and writes these fields.

#include <OdDb/OdDbEntity.h>

class OdDbBlockBegin : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbBlockBegin);

public:
    static constexpr const OdChar* kMarker = L"AcDbBlockBegin";
    OdDbBlockBegin();

    // A list that gives the entity another name renames its block, as the block
    // record's own list does.
    OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
};

using OdDbBlockBeginPtr = OdSmartPtr<OdDbBlockBegin>;
