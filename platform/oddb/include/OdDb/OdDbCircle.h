#pragma once
// CIRCLE entity ("AcDbCircle" section: 39 thickness, 10 centre in the object
// coordinate system of 210, 40 radius, 210 normal). The accessors work in world
// coordinates. Parameters are angles from the object system's X axis, 0 to 2 pi.

#include <OdDb/OdDbCurve.h>

class OdDbCircle : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbCircle);

public:
    static constexpr const OdChar* kMarker = L"AcDbCircle";
    OdDbCircle();

    OdGePoint3d center() const;
    void setCenter(const OdGePoint3d& center);
    double radius() const;
    void setRadius(double radius);
    double thickness() const override;
    void setThickness(double thickness);
    OdGeVector3d normal() const override;
    // Keeps the world centre.
    void setNormal(const OdGeVector3d& normal);
    double circumference() const;

    bool isClosed() const override { return true; }
    bool isPeriodic() const override { return true; }
    ODDB_DECLARE_CURVE_PARAMETERS;
    OdResult getArea(double& area) const override;

    // A matrix that does not keep shapes (non-uniform scale, shear) gives eInvalidInput.
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    // Centre, quadrants and nearest point; no end or middle.
    OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                            const OdGeMatrix3d& viewXform,
                            OdGePoint3dArray& snapPoints) const override;
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                           OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                           OdGsMarker otherGsMarker = 0) const override;
    using OdDbEntity::intersectWith;
    bool isPlanar() const override { return true; }
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
