#pragma once
// 3DFACE entity: three or four corners in world coordinates ("AcDbFace" section: 10
// to 13, a triangle repeating its third corner; 70 invisible-edge flags 1/2/4/8).

#include <OdDb/OdDbEntity.h>

class OdDbFace : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbFace);

public:
    static constexpr const OdChar* kMarker = L"AcDbFace";
    OdDbFace();

    // Index 0-3; others raise OdError(eInvalidIndex).
    void getVertexAt(OdUInt16 index, OdGePoint3d& point) const;
    void setVertexAt(OdUInt16 index, const OdGePoint3d& point);
    bool isEdgeVisibleAt(OdUInt16 index) const;
    void makeEdgeInvisibleAt(OdUInt16 index);
    void makeEdgeVisibleAt(OdUInt16 index);

    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // End: the corners.
    ODDB_DECLARE_ENTITY_OSNAPS;
};

using OdDbFacePtr = OdSmartPtr<OdDbFace>;
