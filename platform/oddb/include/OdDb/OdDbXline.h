#pragma once
// XLINE entity: unbounded straight line through a base point ("AcDbXline" section: 10
// base point, 11 unit direction, world coordinates). Parameter t gives base + t dir.

#include <OdDb/OdDbCurve.h>

class OdDbXline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbXline);

public:
    static constexpr const OdChar* kMarker = L"AcDbXline";
    OdDbXline();

    OdGePoint3d basePoint() const;
    void setBasePoint(const OdGePoint3d& point);
    OdGeVector3d unitDir() const;
    // Stored made unit; a zero vector gives eInvalidInput.
    void setUnitDir(const OdGeVector3d& direction);
    OdGePoint3d secondPoint() const { return basePoint() + unitDir(); }
    void setSecondPoint(const OdGePoint3d& point) { setUnitDir(point - basePoint()); }

    ODDB_DECLARE_CURVE_PARAMETERS;
    OdResult getArea(double& area) const override;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // No finite box: eInvalidExtents, the box left empty.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    // The base point answers the middle (xline) or end (ray); nearest as any curve.
    OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                            const OdGeMatrix3d& viewXform,
                            OdGePoint3dArray& snapPoints) const override;
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                           OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                           OdGsMarker otherGsMarker = 0) const override;
    using OdDbEntity::intersectWith;
};

using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
