#pragma once
// LINE entity: straight segment between two world points ("AcDbLine" section:
// 39 thickness, 10 start, 11 end, 210 normal). Parameters run from 0 at the start
// to the length at the end.

#include <OdDb/OdDbCurve.h>

class OdDbLine : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbLine);

public:
    static constexpr const OdChar* kMarker = L"AcDbLine";
    OdDbLine();

    OdGePoint3d startPoint() const;
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const;
    void setEndPoint(const OdGePoint3d& point);
    double thickness() const override;
    void setThickness(double thickness);
    OdGeVector3d normal() const override;
    void setNormal(const OdGeVector3d& normal);

    ODDB_DECLARE_CURVE_PARAMETERS;
    OdResult getArea(double& area) const override;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                           OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                           OdGsMarker otherGsMarker = 0) const override;
    using OdDbEntity::intersectWith;
    bool isPlanar() const override { return true; }
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
