#pragma once
// VERTEX of a polygon mesh (world position 10; flags 70: 64).

#include <OdDb/OdDbVertex.h>

class OdDbPolygonMeshVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolygonMeshVertex";
    OdDbPolygonMeshVertex();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
};

using OdDbPolygonMeshVertexPtr = OdSmartPtr<OdDbPolygonMeshVertex>;
