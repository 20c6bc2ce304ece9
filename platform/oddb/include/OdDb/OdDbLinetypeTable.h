#pragma once
// The LTYPE symbol table of a drawing; made by the database, holds OdDbLinetypeTableRecord objects.

#include <OdDb/OdDbLinetypeTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbLinetypeTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTable);

public:
    OdString tableName() const override { return OdString(L"LTYPE"); }
};

using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;
