#pragma once
// What the straight curves (line, ray, xline) share: the parameter is the distance
// along the curve, the second derivative is zero and the area is zero.
//
// A C++ base only, not a class of the run-time class tree: each straight curve stays
// a direct child of OdDbCurve there.

#include <OdDb/OdDbCurve.h>

class OdDbStraightCurve : public OdDbCurve
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    ODDB_DECLARE_CURVE_MEASURES;
    OdResult getArea(double& area) const override;

protected:
    OdDbStraightCurve() = default;
};
