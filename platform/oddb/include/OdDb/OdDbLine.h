#pragma once
// LINE entity: straight segment between two world points ("AcDbLine" section:
// 39 thickness, 10 start, 11 end, 210 normal). Parameters run from 0 at the start
// to the length at the end.

#include <OdDb/OdDbStraightCurve.h>

class OdDbLine : public OdDbStraightCurve
{
    ODRX_DECLARE_MEMBERS(OdDbLine);

public:
    static constexpr const OdChar* kMarker = L"AcDbLine";
    OdDbLine();

    OdGePoint3d startPoint() const;
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const;
    void setEndPoint(const OdGePoint3d& point);
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;

    ODDB_DECLARE_CURVE_PLACES;

    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    ODDB_DECLARE_ENTITY_INTERSECT;
    ODDB_DECLARE_ENTITY_PLANE;
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
