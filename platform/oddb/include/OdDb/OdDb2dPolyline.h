#pragma once
// POLYLINE entity in its 2D form: vertices (OdDb2dVertex) in the object system of
// its normal ("AcDb2dPolyline" section: 66, 10 (0, 0, elevation), 39 thickness, 70
// flags: 1 closed, 2 curve-fit, 4 spline-fit, 128 line-type generation; 40/41 default
// widths, 75 spline type 5 quadratic / 6 cubic, 210 normal). Curve queries run over
// the drawn vertices (spline-fit polylines: the fit points, not the frame).

#include <OdDb/OdDb2dVertex.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbVertexOwner.h>

class OdDbPolyline;

namespace OdDb
{
enum Poly2dType
{
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
};
} // namespace OdDb

class OdDb2dPolyline : public OdDbCurve, public OdDbVertexOwner
{
    ODRX_DECLARE_MEMBERS(OdDb2dPolyline);

public:
    static constexpr const OdChar* kMarker = L"AcDb2dPolyline";
    OdDb2dPolyline();

    OdDb::Poly2dType polyType() const;
    void setPolyType(OdDb::Poly2dType type);
    bool isClosed() const override;
    void makeClosed();
    void makeOpen();
    double elevation() const;
    void setElevation(double elevation);
    ODDB_DECLARE_ENTITY_THICKNESS_NORMAL;
    double defaultStartWidth() const;
    double defaultEndWidth() const;

    OdDbObjectId appendVertex(OdDb2dVertex* pVertex);
    // World position of a vertex of this polyline.
    OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;
    // Replaces the fit points by a quadratic (k2dQuadSplinePoly) or cubic
    // (k2dCubicSplinePoly) B-spline through segments points per frame span; the
    // vertices become its frame. Other types give eInvalidInput.
    OdResult splineFit(OdDb::Poly2dType type, OdInt16 segments);

    ODDB_DECLARE_CURVE_PARAMETERS;
    OdResult getArea(double& area) const override;

    // Vertices and widths move along. A matrix that does not keep shapes gives
    // eInvalidInput.
    ODDB_DECLARE_ENTITY_GEOMETRY;
    ODDB_DECLARE_ENTITY_OSNAPS;
    ODDB_DECLARE_ENTITY_INTERSECT;
    bool isPlanar() const override { return true; }

    // The drawn shape as a lightweight polyline outside any database.
    OdSmartPtr<OdDbPolyline> toLightweight() const;
};

using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
