#pragma once
// The BLOCK_RECORD symbol table of a drawing; made by the database, holds OdDbBlockTableRecord
// objects.

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbBlockTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbBlockTable);

public:
    OdString tableName() const override { return OdString(L"BLOCK_RECORD"); }
};

using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
