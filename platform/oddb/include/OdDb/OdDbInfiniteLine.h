#pragma once
// What RAY and XLINE share: a base point (10) and a unit direction (11) in world
// coordinates under the class's own section marker. Parameter t gives base + t dir;
// the two differ only in where the parameter range starts (0 for the ray, minus
// infinity for the xline), in their box hook and in how they draw.
//
// A C++ base only, not a class of the run-time class tree: OdDbRay and OdDbXline
// stay direct children of OdDbCurve there, and neither is a kind of the other.

#include <OdDb/OdDbStraightCurve.h>

class OdDbInfiniteLine : public OdDbStraightCurve
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    OdGePoint3d basePoint() const;
    void setBasePoint(const OdGePoint3d& point);
    OdGeVector3d unitDir() const;
    // Stored made unit; a zero vector gives eInvalidInput.
    void setUnitDir(const OdGeVector3d& direction);
    OdGePoint3d secondPoint() const { return basePoint() + unitDir(); }
    void setSecondPoint(const OdGePoint3d& point) { setUnitDir(point - basePoint()); }

    ODDB_DECLARE_CURVE_PLACES;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    ODDB_DECLARE_ENTITY_INTERSECT;

protected:
    // marker: the section the fields live under; lowerParam: the start parameter.
    OdDbInfiniteLine(const OdChar* marker, double lowerParam);
    // The base point answers the middle (xline) or end (ray), the curve the nearest
    // and perpendicular snaps; no others.
    bool getOwnOsnapPoints(OdDb::OsnapMode osnapMode, OdGePoint3dArray& snapPoints) const override;
    // No finite box: eInvalidExtents, the box left empty.
    static OdResult noFiniteExtents(OdGeExtents3d& extents);

private:
    const OdChar* m_marker;
    double m_lowerParam;
};
