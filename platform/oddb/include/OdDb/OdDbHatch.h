#pragma once
// HATCH entity: an area bounded by loops ("AcDbHatch" section: 10 (0, 0, elevation),
// 210 normal, 2 pattern name, 70 solid fill, 71 associative, 91 loop count, then per
// loop 92 flags (2 = polyline loop: 72 has bulges, 73 closed, 93 count, 10/42 per
// vertex; else 93 edges, each 72 type 1 line 10/11, 2 arc 10/40/50/51/73, 3 elliptic
// arc 10/11/40/50/51/73, 4 spline with control (10) and fit (11) points), 97/330
// source objects; then 75 style and the pattern). Loop points are in the object
// system of the normal at the elevation. Clockwise arc edges (73 = 0) keep their
// angles negated, as drawing files store them.

#include <OdDb/OdDbEntity.h>

using OdGePoint2dArray = OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>>;
using OdGeDoubleArray = OdArray<double, OdMemoryAllocator<double>>;

class OdDbHatch : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbHatch);

public:
    static constexpr const OdChar* kMarker = L"AcDbHatch";
    enum LoopType
    {
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 16
    };

    OdDbHatch();

    OdString patternName() const;
    bool isSolidFill() const;
    bool associative() const;
    double elevation() const;
    OdGeVector3d normal() const override;
    int numLoops() const;
    // Flags (LoopType bits) of loop index; out of range raises OdError(eInvalidIndex).
    OdInt32 loopTypeAt(int index) const;
    // Vertices and bulges of a polyline loop (object coordinates); eNotApplicable for
    // an edge loop, eInvalidIndex out of range.
    OdResult getLoopAt(int index, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;

    // transformBy moves the loops, seed points, pattern lines and gradient angle with
    // the plane (a mirror turns bulges and arc edges about); a matrix that does not
    // keep shapes is refused with eInvalidInput. getGeomExtents gives the loops' box
    // (spline edges by their control and fit points).
    ODDB_DECLARE_ENTITY_GEOMETRY;
};

using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
