#pragma once
// POINT entity ("AcDbPoint" section: 10 position in world coordinates, 39
// thickness, 210 normal, 50 rotation of its display about the normal, degrees).

#include <OdDb/OdDbEntity.h>

class OdDbPoint : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbPoint);

public:
    static constexpr const OdChar* kMarker = L"AcDbPoint";
    OdDbPoint();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double thickness() const override;
    void setThickness(double thickness);
    OdGeVector3d normal() const override;
    void setNormal(const OdGeVector3d& normal);
    double ecsRotation() const;
    void setEcsRotation(double rotation);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    // Node: the position.
    OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                            const OdGeMatrix3d& viewXform,
                            OdGePoint3dArray& snapPoints) const override;
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
