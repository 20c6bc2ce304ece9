#pragma once
// ACAD_TABLE entity: a table drawn through its anonymous block, placed like a block
// reference, with its own "AcDbTable" section (342 table style, 343 block record,
// 91 rows, 92 columns, then the cells).

#include <OdDb/OdDbBlockReference.h>

class OdDbTable : public OdDbBlockReference
{
    ODRX_DECLARE_MEMBERS(OdDbTable);

public:
    static constexpr const OdChar* kMarker = L"AcDbTable";
    OdDbTable();

    OdDbObjectId tableStyle() const;
    void setTableStyle(const OdDbObjectId& styleId);
    OdUInt32 numRows() const;
    OdUInt32 numColumns() const;
    // Follows a move or a turn (its direction with it); a scale, mirror or stretch is
    // refused (eInvalidInput).
    OdResult transformBy(const OdGeMatrix3d& xform) override;
};

using OdDbTablePtr = OdSmartPtr<OdDbTable>;
