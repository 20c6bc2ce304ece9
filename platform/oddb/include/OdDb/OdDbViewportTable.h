#pragma once
// The VPORT symbol table of a drawing; made by the database, holds OdDbViewportTableRecord objects.

#include <OdDb/OdDbViewportTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbViewportTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbViewportTable);

public:
    OdString tableName() const override { return OdString(L"VPORT"); }
};

using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
