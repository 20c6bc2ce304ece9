#pragma once
// The VPORT symbol table of a drawing; made by the database, holds OdDbViewportTableRecord objects.

#include <OdDb/OdDbViewportTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbViewportTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbViewportTable);

public:
    OdString tableName() const override { return OdString(L"VPORT"); }
    // The current model-space viewport, the record "*Active"; null when none.
    OdDbObjectId getActiveViewportId() const { return getAt(OdString(L"*Active")); }
};

using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
