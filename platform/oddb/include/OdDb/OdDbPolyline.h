#pragma once
// LWPOLYLINE entity: planar chain of vertices in the object coordinate system of
// its normal, each with a bulge (tan of a quarter of the arc's sweep, positive
// counter-clockwise) and start/end widths ("AcDbPolyline" section: 90 count, 70
// flags (1 closed, 128 line-type generation), 43 constant width, 38 elevation,
// 39 thickness, per vertex 10 / 40 / 41 / 42 / 91, 210 normal). Points handed out
// as 3D are world points. Parameter i is vertex i; segment i runs from i to i + 1.

#include <OdDb/OdDbCurve.h>

#include <memory>
#include <vector>

class OdGeCircArc3d;
class OdGeCurve3d;
class OdGeLineSeg3d;
class OdDb2dPolyline;

class OdDbPolyline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbPolyline);

public:
    static constexpr const OdChar* kMarker = L"AcDbPolyline";
    enum SegType
    {
        kLine,
        kArc,
        kCoincident,
        kPoint,
        kEmpty
    };

    OdDbPolyline();

    unsigned int numVerts() const;
    // Index out of range raises OdError(eInvalidIndex).
    void getPointAt(unsigned int index, OdGePoint2d& point) const;
    void getPointAt(unsigned int index, OdGePoint3d& point) const;
    double getBulgeAt(unsigned int index) const;
    void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    SegType segType(unsigned int index) const;
    // World geometry of segment index; eInvalidIndex out of range, eNotApplicable
    // for the wrong kind.
    OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& segment) const;
    OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;
    unsigned int numSegments() const;

    // index == numVerts() appends; larger raises OdError(eInvalidIndex).
    void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0,
                     double startWidth = -1.0, double endWidth = -1.0);
    void removeVertexAt(unsigned int index);
    void setPointAt(unsigned int index, const OdGePoint2d& point);
    void setBulgeAt(unsigned int index, double bulge);
    void setWidthsAt(unsigned int index, double startWidth, double endWidth);
    void reset(bool reuse, unsigned int numVerts);

    bool isClosed() const override;
    void setClosed(bool closed);
    bool hasPlinegen() const;
    void setPlinegen(bool plinegen);
    // False when the vertices have their own widths.
    bool getConstantWidth(double& width) const;
    void setConstantWidth(double width);
    double elevation() const;
    void setElevation(double elevation);
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;
    bool hasBulges() const;
    bool hasWidth() const;

    ODDB_DECLARE_CURVE_PARAMETERS;
    // Area enclosed as if closed, arcs included.
    OdResult getArea(double& area) const override;

    // A matrix that does not keep shapes gives eInvalidInput.
    ODDB_DECLARE_ENTITY_GEOMETRY;
    OdResult getGripPoints(OdGePoint3dArray& gripPoints) const override;
    OdResult moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset) override;
    // Every vertex is an end, every segment has a middle, arc segments a centre.
    ODDB_DECLARE_ENTITY_OSNAPS;
    ODDB_DECLARE_ENTITY_INTERSECT;
    ODDB_DECLARE_ENTITY_PLANE;

    // Gives pPoly this polyline's vertices (as OdDb2dVertex), widths, elevation,
    // thickness, normal and closed flag. Without transferId pPoly must be in a
    // database (else eNullObjectId). With transferId this polyline (open for write,
    // in a database) hands its id over to pPoly (not in a database; else
    // eInvalidInput) and leaves the database.
    OdResult convertTo(OdDb2dPolyline* pPoly, bool transferId = true);

    struct Vertex
    {
        OdGePoint2d point;
        double startWidth = 0.0;
        double endWidth = 0.0;
        double bulge = 0.0;
        OdInt64 id = 0;
        bool hasWidths = false;
        bool hasBulge = false;
        bool hasId = false;
    };
    // The vertices as stored (library internals and the old-style conversion).
    std::vector<Vertex> vertices() const;
    // Every segment in world coordinates, in order: a line or an arc, the vertices
    // decoded once.
    void getSegments(std::vector<std::unique_ptr<OdGeCurve3d>>& pieces) const;
    void setVertices(const std::vector<Vertex>& vertices);

    OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
