#pragma once
// MINSERT: a block placed in a grid of rows and columns. DXF type INSERT with the
// "AcDbMInsertBlock" section in place of "AcDbBlockReference" (the same fields plus
// 70 columns, 71 rows, 44 column spacing, 45 row spacing).

#include <OdDb/OdDbBlockReference.h>

class OdDbMInsertBlock : public OdDbBlockReference
{
    ODRX_DECLARE_MEMBERS(OdDbMInsertBlock);

public:
    static constexpr const OdChar* kMarker = L"AcDbMInsertBlock";
    OdDbMInsertBlock();

    OdUInt16 columns() const;
    void setColumns(OdUInt16 columns);
    OdUInt16 rows() const;
    void setRows(OdUInt16 rows);
    double columnSpacing() const;
    void setColumnSpacing(double spacing);
    double rowSpacing() const;
    void setRowSpacing(double spacing);

    // As a block reference, with the grid's spacing following the scale and mirror.
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // Every placed copy.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    const OdChar* referenceMarker() const override { return kMarker; }
};

using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;
