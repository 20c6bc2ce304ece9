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

    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
    OdResult getDistAtParam(double param, double& dist) const override;
    OdResult getParamAtDist(double dist, double& param) const override;
    OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;
    OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;
    OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                               bool extend = false) const override;
    OdResult getArea(double& area) const override;
    using OdDbCurve::getClosestPointTo;
    using OdDbCurve::getFirstDeriv;
    using OdDbCurve::getSecondDeriv;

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
