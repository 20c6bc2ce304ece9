#pragma once
// DIMENSION entity, diameter dimension (the far chord point is the definition point). Its points
// are in world coordinates in the "AcDbDiametricDimension" section: 15 chordPoint, 40
// leaderLength; type 3 in 70.

#include <OdDb/OdDbChordDimension.h>

class OdDbDiametricDimension : public OdDbChordDimension
{
    ODRX_DECLARE_MEMBERS(OdDbDiametricDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbDiametricDimension";
    OdDbDiametricDimension() : OdDbChordDimension(kMarker, 3) {}
};

using OdDbDiametricDimensionPtr = OdSmartPtr<OdDbDiametricDimension>;
