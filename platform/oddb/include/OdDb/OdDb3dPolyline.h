#pragma once
// POLYLINE entity in its 3D form: straight segments through world-coordinate
// vertices (OdDb3dPolylineVertex; "AcDb3dPolyline" section: 66, 10, 70 flags 8 with
// 1 closed). Parameter i is vertex i.

#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbVertexOwner.h>

class OdGePolyline3d;

class OdDb3dPolyline : public OdDbCurve, public OdDbVertexOwner
{
    ODRX_DECLARE_MEMBERS(OdDb3dPolyline);

public:
    static constexpr const OdChar* kMarker = L"AcDb3dPolyline";
    OdDb3dPolyline();

    bool isClosed() const override;
    void makeClosed();
    void makeOpen();
    OdDbObjectId appendVertex(OdDb3dPolylineVertex* pVertex);
    // The points drawn (the first again at the end when closed).
    std::vector<OdGePoint3d> points() const;

    ODDB_DECLARE_CURVE_PARAMETERS;

    ODDB_DECLARE_ENTITY_GEOMETRY;
    // End: every vertex; middle: every segment's.
    ODDB_DECLARE_ENTITY_OSNAPS;
};

using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
