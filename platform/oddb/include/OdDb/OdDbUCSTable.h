#pragma once
// The UCS symbol table of a drawing; made by the database, holds OdDbUCSTableRecord objects.

#include <OdDb/OdDbUCSTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbUCSTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbUCSTable);

public:
    OdString tableName() const override { return OdString(L"UCS"); }
};

using OdDbUCSTablePtr = OdSmartPtr<OdDbUCSTable>;
