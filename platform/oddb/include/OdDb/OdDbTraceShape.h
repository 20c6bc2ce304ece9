#pragma once
// What SOLID and TRACE share: the "AcDbTrace" section with 10 to 13 corners in the object
// system of 210, 39 thickness, 210 normal. The accessors work in world coordinates.
//
// A C++ base only, not a class of the run-time class tree: OdDbSolid and OdDbTrace
// stay direct children of OdDbEntity there, and neither is a kind of the other.

#include <OdDb/OdDbEntity.h>

class OdDbTraceShape : public OdDbEntity
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    static constexpr const OdChar* kMarker = L"AcDbTrace";

    // Index 0-3; others raise OdError(eInvalidIndex).
    void getPointAt(OdUInt16 index, OdGePoint3d& point) const;
    void setPointAt(OdUInt16 index, const OdGePoint3d& point);
    // A new normal keeps the world corners.
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;

    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // End: the corners.
    ODDB_DECLARE_ENTITY_OSNAPS;
    bool isPlanar() const override { return true; }

protected:
    OdDbTraceShape();
};
