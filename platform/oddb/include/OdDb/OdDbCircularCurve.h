#pragma once
// What CIRCLE and ARC share: the "AcDbCircle" section (39 thickness, 10 centre in the
// object system of 210, 40 radius, 210 normal), read and written in world
// coordinates, and the queries of a curve along a stretch of that circle. Parameters
// are angles from the object system's X axis; each class gives its stretch (the
// circle the full turn from 0 to 2 pi).
//
// A C++ base only, not a class of the run-time class tree: OdDbCircle and OdDbArc
// stay direct children of OdDbCurve there, and neither is a kind of the other.

#include <OdDb/OdDbCurve.h>

// What each circular curve class gives, named at the end of its body: its stretch and
// the area, box, drawing and grips that follow from it.
#define ODDB_DECLARE_CIRCULAR_CURVE_PARTS                                                          \
public:                                                                                            \
    OdResult getArea(double& area) const override;                                                \
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;                               \
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;                                          \
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;                          \
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;  \
                                                                                                   \
protected:                                                                                         \
    void getSweep(double& start, double& end) const override;                                      \
    bool reachesAngle(double angle) const override

class OdDbCircularCurve : public OdDbCurve
{
    ODDB_DECLARE_UNREGISTERED_BASE;

public:
    OdGePoint3d center() const;
    void setCenter(const OdGePoint3d& center);
    double radius() const;
    // A radius not above zero raises OdError(eInvalidInput).
    void setRadius(double radius);
    // A new normal keeps the world centre.
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;

    ODDB_DECLARE_CURVE_PARAMETERS;
    // A matrix that does not keep shapes (non-uniform scale, shear) gives eInvalidInput.
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    ODDB_DECLARE_ENTITY_INTERSECT;
    ODDB_DECLARE_ENTITY_PLANE;

protected:
    OdDbCircularCurve();
    // Centre and the quadrants the stretch reaches; the curve gives the rest (ends and
    // middle of an arc, nearest).
    bool getOwnOsnapPoints(OdDb::OsnapMode osnapMode, OdGePoint3dArray& snapPoints) const override;
    // Start and end angle of the stretch, the end above the start.
    virtual void getSweep(double& start, double& end) const = 0;
    // Whether the stretch passes the angle (for the quadrant snaps).
    virtual bool reachesAngle(double angle) const = 0;
    // The box of the stretch raised by the thickness.
    OdResult sweepExtents(OdGeExtents3d& extents) const;
};
