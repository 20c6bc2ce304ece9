#pragma once
// XLINE entity: unbounded straight line through a base point ("AcDbXline" section: 10
// base point, 11 unit direction, world coordinates). Parameter t gives base + t dir.

#include <OdDb/OdDbInfiniteLine.h>

class OdDbXline : public OdDbInfiniteLine
{
    ODRX_DECLARE_MEMBERS(OdDbXline);

public:
    static constexpr const OdChar* kMarker = L"AcDbXline";
    OdDbXline();

    // No finite box: eInvalidExtents, the box left empty.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
};

using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
