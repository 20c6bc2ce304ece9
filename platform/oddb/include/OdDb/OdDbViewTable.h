#pragma once
// The VIEW symbol table of a drawing; made by the database, holds OdDbViewTableRecord objects.

#include <OdDb/OdDbViewTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbViewTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbViewTable);

public:
    OdString tableName() const override { return OdString(L"VIEW"); }
};

using OdDbViewTablePtr = OdSmartPtr<OdDbViewTable>;
