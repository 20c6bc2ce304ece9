#pragma once
// DIMENSION entity, aligned linear dimension: the distance between two extension-line points,
// measured along their line. Its points are in world coordinates in the "AcDbAlignedDimension"
// section: 13 xLine1Point, 14 xLine2Point, 52 oblique (degrees on file); type 1 in 70. Setting a
// point also writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDbAlignedDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDbAlignedDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbAlignedDimension";
    OdDbAlignedDimension();

    OdGePoint3d xLine1Point() const;
    void setXLine1Point(const OdGePoint3d& point);
    OdGePoint3d xLine2Point() const;
    void setXLine2Point(const OdGePoint3d& point);
    double oblique() const;
    void setOblique(double value);

protected:
    std::vector<int> ownPointCodes() const override { return {13, 14}; }
    const OdChar* ownMarker() const override { return L"AcDbAlignedDimension"; }
};

using OdDbAlignedDimensionPtr = OdSmartPtr<OdDbAlignedDimension>;
