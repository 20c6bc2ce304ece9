#pragma once
// The LAYER symbol table of a drawing; made by the database, holds OdDbLayerTableRecord objects.

#include <OdDb/OdDbLayerTableRecord.h>
#include <OdDb/OdDbSymbolTable.h>

class OdDbLayerTable : public OdDbSymbolTable
{
    ODRX_DECLARE_MEMBERS(OdDbLayerTable);

public:
    OdString tableName() const override { return OdString(L"LAYER"); }
};

using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
