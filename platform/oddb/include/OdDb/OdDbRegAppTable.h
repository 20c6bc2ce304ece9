#pragma once
// The APPID symbol table of a drawing; made by the database, holds OdDbRegAppTableRecord objects.

#include <OdDb/OdDbRegAppTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbRegAppTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbRegAppTable);

public:
    OdString tableName() const override { return OdString(L"APPID"); }
};

using OdDbRegAppTablePtr = OdSmartPtr<OdDbRegAppTable>;
