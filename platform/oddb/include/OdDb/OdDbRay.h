#pragma once
// RAY entity: half line from a base point ("AcDbRay" section: 10 base point, 11 unit
// direction, world coordinates). Parameter t >= 0 gives base + t dir.

#include <OdDb/OdDbInfiniteLine.h>

class OdDbRay : public OdDbInfiniteLine
{
    ODRX_DECLARE_MEMBERS(OdDbRay);

public:
    static constexpr const OdChar* kMarker = L"AcDbRay";
    OdDbRay();

    // No finite box: eInvalidExtents, the box left empty.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
};

using OdDbRayPtr = OdSmartPtr<OdDbRay>;
