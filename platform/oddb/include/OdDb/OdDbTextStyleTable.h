#pragma once
// The STYLE symbol table of a drawing; made by the database, holds OdDbTextStyleTableRecord
// objects.

#include <OdDb/OdDbTextStyleTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbTextStyleTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTable);

public:
    OdString tableName() const override { return OdString(L"STYLE"); }
};

using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
