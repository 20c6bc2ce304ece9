#pragma once
// Base of the symbol table records (layer, line type, block, style, ...): the name
// (group 2) and flags (group 70) in the record's own section, whose marker each
// record class gives through recordMarker().

#include <OdDb/OdDbObject.h>

class OdDbSymbolTableRecord : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbSymbolTableRecord";

    OdDbSymbolTableRecord();

    OdString getName() const;
    // A name taken by another record of the same table raises eDuplicateRecordName;
    // layer "0" keeps its name (eInvalidInput). The objects that name the record (its
    // entities, texts, block references, dimensions) follow the new name.
    virtual void setName(const OdString& name);
    OdInt16 flags() const;
    void setFlags(OdInt16 flags);
    // Name contains "|" (record of an external reference).
    bool isDependent() const;
    bool isResolved() const;

    // Marker of the derived record's section (e.g. "AcDbLayerTableRecord").
    virtual const OdChar* recordMarker() const;

    // A list that names the record otherwise renames it the way setName does.
    OdResult dxfInFields(OdDbDxfFiler* pFiler) override;

protected:
    OdDbFieldDef nameField() const { return OdDbFieldDef(recordMarker(), 2, L""); }
    OdDbFieldDef flagsField() const { return OdDbFieldDef(recordMarker(), 70, 0); }
};

using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
