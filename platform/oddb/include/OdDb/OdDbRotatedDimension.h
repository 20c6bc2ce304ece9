#pragma once
// DIMENSION entity, rotated linear dimension: the distance between two extension-line points,
// measured along a given direction. Its points are in world coordinates in the
// "AcDbAlignedDimension" section ("AcDbRotatedDimension" follows it): 13 xLine1Point, 14
// xLine2Point, 50 rotation (degrees on file), 52 oblique (degrees on file); type 0 in 70. Setting
// a point also writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDbRotatedDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDbRotatedDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbRotatedDimension";
    OdDbRotatedDimension();

    OdGePoint3d xLine1Point() const;
    void setXLine1Point(const OdGePoint3d& point);
    OdGePoint3d xLine2Point() const;
    void setXLine2Point(const OdGePoint3d& point);
    double rotation() const;
    void setRotation(double value);
    double oblique() const;
    void setOblique(double value);

protected:
    std::vector<int> ownPointCodes() const override { return {13, 14}; }
    const OdChar* ownMarker() const override { return L"AcDbAlignedDimension"; }
    void transformOwnAngles(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal,
                            const OdGeVector3d& newNormal) override;
};

using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;
