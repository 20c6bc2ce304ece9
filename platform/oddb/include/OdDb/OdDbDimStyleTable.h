#pragma once
// The DIMSTYLE symbol table of a drawing; made by the database, holds OdDbDimStyleTableRecord
// objects.

#include <OdDb/OdDbDimStyleTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbDimStyleTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbDimStyleTable);

public:
    OdString tableName() const override { return OdString(L"DIMSTYLE"); }
};

using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;
