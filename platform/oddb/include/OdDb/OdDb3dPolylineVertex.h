#pragma once
// VERTEX of a 3D polyline (world position 10; flags 70: 32, with 16 for a spline control point and
// 8 for a spline-fit point).

#include <OdDb/OdDbVertex.h>

class OdDb3dPolylineVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDb3dPolylineVertex";
    OdDb3dPolylineVertex();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
};

using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
