#pragma once
// CIRCLE entity ("AcDbCircle" section: 39 thickness, 10 centre in the object
// coordinate system of 210, 40 radius, 210 normal). The accessors work in world
// coordinates. Parameters are angles from the object system's X axis, 0 to 2 pi.

#include <OdDb/OdDbCircularCurve.h>

class OdDbCircle : public OdDbCircularCurve
{
    ODRX_DECLARE_MEMBERS(OdDbCircle);

public:
    static constexpr const OdChar* kMarker = L"AcDbCircle";
    OdDbCircle() = default;

    double circumference() const;

    bool isClosed() const override { return true; }
    bool isPeriodic() const override { return true; }

    // Grips: the centre and the quadrants.
    ODDB_DECLARE_CIRCULAR_CURVE_PARTS;
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
