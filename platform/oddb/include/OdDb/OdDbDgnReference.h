#pragma once
// DGNUNDERLAY entity: a DGN file shown under the drawing ("AcDbUnderlayReference"
// section: 340 definition object, 10 position, 41/42/43 scale, 50 rotation in
// degrees, 210 normal, 280 flags 1 clipped / 2 on / 4 monochrome / 8 adjusted for
// the background, 281 contrast, 282 fade). The file's content is not read here.

#include <OdDb/OdDbEntity.h>

class OdDbDgnReference : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbDgnReference);

public:
    static constexpr const OdChar* kMarker = L"AcDbUnderlayReference";
    OdDbDgnReference();

    OdDbObjectId definitionId() const;
    void setDefinitionId(const OdDbObjectId& id);
    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double rotation() const;
    OdGeVector3d normal() const override;
    OdUInt8 contrast() const;
    void setContrast(OdUInt8 contrast);
    OdUInt8 fade() const;
    void setFade(OdUInt8 fade);
    bool isOn() const;
    bool isClipped() const;
    bool isMonochrome() const;
    bool isAdjustedForBackground() const;
};

using OdDbDgnReferencePtr = OdSmartPtr<OdDbDgnReference>;
