#pragma once
// ARC entity: the circle fields ("AcDbCircle": 39, 10 centre in the object system,
// 40, 210) and the "AcDbArc" section with the start and end angles (50, 51, stored
// in degrees, handed out in radians, counter-clockwise about the normal from the
// object system's X axis). Parameters are those angles; the end parameter is kept
// above the start.

#include <OdDb/OdDbCurve.h>

class OdDbArc : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbArc);

public:
    static constexpr const OdChar* kMarker = L"AcDbArc";
    OdDbArc();

    OdGePoint3d center() const;
    void setCenter(const OdGePoint3d& center);
    double radius() const;
    void setRadius(double radius);
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);
    double thickness() const override;
    void setThickness(double thickness);
    OdGeVector3d normal() const override;
    // Keeps the world centre.
    void setNormal(const OdGeVector3d& normal);

    ODDB_DECLARE_CURVE_PARAMETERS;
    // Area between the arc and its chord.
    OdResult getArea(double& area) const override;

    // A matrix that does not keep shapes gives eInvalidInput. A mirror keeps the
    // normal's side and swaps the ends, as drawing programs do.
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    // Ends, middle, centre, quadrants inside the sweep and nearest point.
    OdResult getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                            const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                            const OdGeMatrix3d& viewXform,
                            OdGePoint3dArray& snapPoints) const override;
    OdResult intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                           OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                           OdGsMarker otherGsMarker = 0) const override;
    using OdDbEntity::intersectWith;
    bool isPlanar() const override { return true; }
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
};

using OdDbArcPtr = OdSmartPtr<OdDbArc>;
