#pragma once
// SOLID entity: a filled triangle or quadrilateral (corners in the order 1, 2, 4, 3 around).
// Its "AcDbTrace" section: 10 to 13 corners in the object system of 210, 39
// thickness, 210 normal. The accessors work in world coordinates.

#include <OdDb/OdDbEntity.h>

class OdDbSolid : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbSolid);

public:
    static constexpr const OdChar* kMarker = L"AcDbTrace";
    OdDbSolid();

    // Index 0-3; others raise OdError(eInvalidIndex).
    void getPointAt(OdUInt16 index, OdGePoint3d& point) const;
    void setPointAt(OdUInt16 index, const OdGePoint3d& point);
    double thickness() const override;
    void setThickness(double thickness);
    OdGeVector3d normal() const override;
    // Keeps the world corners.
    void setNormal(const OdGeVector3d& normal);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    // End: the corners.
    OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                            const OdGeMatrix3d& viewXform,
                            OdGePoint3dArray& snapPoints) const override;
    bool isPlanar() const override { return true; }
};

using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
