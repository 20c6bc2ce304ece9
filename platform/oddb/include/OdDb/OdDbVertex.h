#pragma once
// Base of the VERTEX entities of old-style polylines and meshes. A vertex is owned
// by its polyline, which lists its vertices in order and closes them with a SEQEND.

#include <OdDb/OdDbEntity.h>

class OdDbVertex : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDbVertex";

protected:
    OdDbVertex() = default;
};

using OdDbVertexPtr = OdSmartPtr<OdDbVertex>;
