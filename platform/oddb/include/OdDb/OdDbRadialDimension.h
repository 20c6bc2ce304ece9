#pragma once
// DIMENSION entity, radius dimension (the centre is the definition point). Its points are in world
// coordinates in the "AcDbRadialDimension" section: 15 chordPoint, 40 leaderLength; type 4 in 70.

#include <OdDb/OdDbChordDimension.h>

class OdDbRadialDimension : public OdDbChordDimension
{
    ODRX_DECLARE_MEMBERS(OdDbRadialDimension);

public:
    static constexpr const OdChar* kMarker = L"AcDbRadialDimension";
    OdDbRadialDimension() : OdDbChordDimension(kMarker, 4) {}
};

using OdDbRadialDimensionPtr = OdSmartPtr<OdDbRadialDimension>;
