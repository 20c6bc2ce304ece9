#pragma once
// VERTEX of a 3D polyline (world position 10; flags 70: 32, with 16 for a spline control point and
// 8 for a spline-fit point).

#include <OdDb/OdDbWorldVertex.h>

class OdDb3dPolylineVertex : public OdDbWorldVertex
{
    ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDb3dPolylineVertex";
    OdDb3dPolylineVertex() : OdDbWorldVertex(kMarker) {}
};

using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
