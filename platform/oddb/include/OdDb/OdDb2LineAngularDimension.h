#pragma once
// DIMENSION entity, angular dimension between two lines (the second line ends at the definition
// point). Its points are in world coordinates in the "AcDb2LineAngularDimension" section: 13
// xLine1Start, 14 xLine1End, 15 xLine2Start, 16 arcPoint; type 2 in 70. Setting a point also
// writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDb2LineAngularDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDb2LineAngularDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDb2LineAngularDimension";
    OdDb2LineAngularDimension();

    OdGePoint3d xLine1Start() const;
    void setXLine1Start(const OdGePoint3d& point);
    OdGePoint3d xLine1End() const;
    void setXLine1End(const OdGePoint3d& point);
    OdGePoint3d xLine2Start() const;
    void setXLine2Start(const OdGePoint3d& point);
    OdGePoint3d arcPoint() const;
    void setArcPoint(const OdGePoint3d& point);

protected:
    std::vector<int> ownPointCodes() const override { return {13, 14, 15, 16}; }
    const OdChar* ownMarker() const override { return L"AcDb2LineAngularDimension"; }
};

using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;
