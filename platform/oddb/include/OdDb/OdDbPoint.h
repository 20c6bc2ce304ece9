#pragma once
// POINT entity ("AcDbPoint" section: 10 position in world coordinates, 39
// thickness, 210 normal, 50 rotation of its display about the normal, degrees).

#include <OdDb/OdDbEntity.h>

class OdDbPoint : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbPoint);

public:
    static constexpr const OdChar* kMarker = L"AcDbPoint";
    OdDbPoint();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;
    double ecsRotation() const;
    void setEcsRotation(double rotation);

    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // Node: the position.
    ODDB_DECLARE_ENTITY_OSNAPS;
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
