#pragma once
// VERTEX holding a corner of a polyface mesh (world position 10; flags 70: 64 + 128).

#include <OdDb/OdDbVertex.h>

class OdDbPolyFaceMeshVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolyFaceMeshVertex";
    OdDbPolyFaceMeshVertex();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
};

using OdDbPolyFaceMeshVertexPtr = OdSmartPtr<OdDbPolyFaceMeshVertex>;
