#pragma once
// Dimension style record: every dimension variable as dimxxx()/setDimxxx()
// (generated from OdDimVarDefs.def; ids of styles, blocks and line types as ids).

#include <OdDb/OdDbHeaderVarTypes.h>
#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbDimStyleTableRecord";
    OdDbDimStyleTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

#define ODDB_DIM_VAR(NAME, name, Name, code, type, dflt)                                           \
    OdDbHv_##type::T name() const;                                                                 \
    void set##Name(const OdDbHv_##type::T& value);
#include <OdDb/OdDimVarDefs.def>
#undef ODDB_DIM_VAR
};

using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;

namespace OdDmUtil
{
// Name of the arrow block (empty for the default closed filled arrow).
OdString arrowName(const OdDbObjectId& blockId);
// DIMFIT from DIMATFIT and DIMTMOVE.
int dimfit(int atfit, int tmove);
} // namespace OdDmUtil
