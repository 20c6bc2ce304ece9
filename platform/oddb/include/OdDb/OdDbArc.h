#pragma once
// ARC entity: the circle fields ("AcDbCircle": 39, 10 centre in the object system,
// 40, 210) and the "AcDbArc" section with the start and end angles (50, 51, stored
// in degrees, handed out in radians, counter-clockwise about the normal from the
// object system's X axis). Parameters are those angles; the end parameter is kept
// above the start.

#include <OdDb/OdDbCircularCurve.h>

class OdDbArc : public OdDbCircularCurve
{
    ODRX_DECLARE_MEMBERS(OdDbArc);

public:
    static constexpr const OdChar* kMarker = L"AcDbArc";
    OdDbArc();

    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);

    // A mirror keeps the normal's side and swaps the ends, as drawing programs do.
    OdResult transformBy(const OdGeMatrix3d& xform) override;

    // Area between the arc and its chord; grips: the ends, the middle and the centre.
    // A zero sweep is a full turn.
    ODDB_DECLARE_CIRCULAR_CURVE_PARTS;
};

using OdDbArcPtr = OdSmartPtr<OdDbArc>;
