#pragma once
// DIMENSION entity, angular dimension from a centre and two points. Its points are in world
// coordinates in the "AcDb3PointAngularDimension" section: 13 xLine1Point, 14 xLine2Point, 15
// centerPoint; type 5 in 70. Setting a point also writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDb3PointAngularDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDb3PointAngularDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDb3PointAngularDimension";
    OdDb3PointAngularDimension();

    OdGePoint3d xLine1Point() const;
    void setXLine1Point(const OdGePoint3d& point);
    OdGePoint3d xLine2Point() const;
    void setXLine2Point(const OdGePoint3d& point);
    OdGePoint3d centerPoint() const;
    void setCenterPoint(const OdGePoint3d& point);

protected:
    std::vector<int> ownPointCodes() const override { return {13, 14, 15}; }
    const OdChar* ownMarker() const override { return L"AcDb3PointAngularDimension"; }
};

using OdDb3PointAngularDimensionPtr = OdSmartPtr<OdDb3PointAngularDimension>;
