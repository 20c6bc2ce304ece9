#pragma once
// Layer record: frozen, locked, off, colour, line type, line weight, plotting.

#include <OdDb/OdCmColor.h>
#include <OdDb/OdDbSymbolTableRecord.h>

class OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
    ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);

public:
    static constexpr const OdChar* kMarker = L"AcDbLayerTableRecord";
    OdDbLayerTableRecord();
    const OdChar* recordMarker() const override { return kMarker; }

    bool isFrozen() const;
    void setIsFrozen(bool frozen);
    bool isLocked() const;
    void setIsLocked(bool locked);
    // Off is kept as a negative colour number.
    bool isOff() const;
    void setIsOff(bool off);
    OdInt16 colorIndex() const;
    void setColorIndex(OdInt16 index);
    OdCmColor color() const;
    void setColor(const OdCmColor& color);
    OdDbObjectId linetypeObjectId() const;
    void setLinetypeObjectId(const OdDbObjectId& id);
    OdDb::LineWeight lineWeight() const;
    void setLineWeight(OdDb::LineWeight weight);
    bool isPlottable() const;
    void setIsPlottable(bool plottable);
};

using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
