#pragma once
// DIMENSION entity, radius dimension (the centre is the definition point). Its points are in world
// coordinates in the "AcDbRadialDimension" section: 15 chordPoint, 40 leaderLength; type 4 in 70.
// Setting a point also writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDbRadialDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDbRadialDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbRadialDimension";
    OdDbRadialDimension();

    OdGePoint3d chordPoint() const;
    void setChordPoint(const OdGePoint3d& point);
    double leaderLength() const;
    void setLeaderLength(double value);

protected:
    std::vector<int> ownPointCodes() const override { return {15}; }
    const OdChar* ownMarker() const override { return L"AcDbRadialDimension"; }
};

using OdDbRadialDimensionPtr = OdSmartPtr<OdDbRadialDimension>;
