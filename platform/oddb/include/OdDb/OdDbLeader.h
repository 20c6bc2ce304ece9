#pragma once
// LEADER entity: a line or spline path from an arrow head to an annotation
// ("AcDbLeader" section: 3 dimension style name, 71 arrow head (1 with), 72 path
// type (0 straight, 1 spline), 76 vertex count, 10 vertices in world coordinates,
// 210 normal). The arrow head is a closed filled arrow as long as the style's
// arrow size (DIMASZ x DIMSCALE).

#include <OdDb/OdDbEntity.h>

#include <vector>

class OdDbLeader : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbLeader);

public:
    static constexpr const OdChar* kMarker = L"AcDbLeader";
    OdDbLeader();

    int numVertices() const;
    std::vector<OdGePoint3d> vertices() const;
    bool hasArrowHead() const;
    bool isSplined() const;
    OdGeVector3d normal() const override;
    // The dimension style's arrow size times its scale (the header's without a style).
    double arrowSize() const;

    ODDB_DECLARE_ENTITY_GEOMETRY;
};

using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;
