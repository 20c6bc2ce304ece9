#pragma once
// DIMENSION entity, ordinate dimension (the origin is the definition point; type flag 64 measures
// X). Its points are in world coordinates in the "AcDbOrdinateDimension" section: 13
// definingPoint, 14 leaderEndPoint; type 6 in 70. Setting a point also writes the type number.

#include <OdDb/OdDbDimension.h>

class OdDbOrdinateDimension : public OdDbDimension
{
    ODRX_DECLARE_MEMBERS(OdDbOrdinateDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbOrdinateDimension";
    OdDbOrdinateDimension();

    OdGePoint3d definingPoint() const;
    void setDefiningPoint(const OdGePoint3d& point);
    OdGePoint3d leaderEndPoint() const;
    void setLeaderEndPoint(const OdGePoint3d& point);

protected:
    std::vector<int> ownPointCodes() const override { return {13, 14}; }
    const OdChar* ownMarker() const override { return L"AcDbOrdinateDimension"; }
};

using OdDbOrdinateDimensionPtr = OdSmartPtr<OdDbOrdinateDimension>;
