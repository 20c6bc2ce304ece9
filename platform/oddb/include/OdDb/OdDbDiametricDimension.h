#pragma once
// DIMENSION entity, diameter dimension (the far chord point is the definition point). Its points
// are in world coordinates in the "AcDbDiametricDimension" section: 15 chordPoint, 40
// leaderLength; type 3 in 70. Setting a point also writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDbDiametricDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDbDiametricDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbDiametricDimension";
    OdDbDiametricDimension();

    OdGePoint3d chordPoint() const;
    void setChordPoint(const OdGePoint3d& point);
    double leaderLength() const;
    void setLeaderLength(double value);

protected:
    std::vector<int> ownPointCodes() const override { return {15}; }
    const OdChar* ownMarker() const override { return L"AcDbDiametricDimension"; }
};

using OdDbDiametricDimensionPtr = OdSmartPtr<OdDbDiametricDimension>;
