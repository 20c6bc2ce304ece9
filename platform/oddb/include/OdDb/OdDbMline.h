#pragma once
// MLINE entity: parallel lines along a path ("AcDbMline" section: 2 style name, 340
// style object, 40 scale, 70 justification, 71 flags, 72 vertex count, 10 start,
// 210 normal, then per vertex 11 position, 12 direction, 13 miter, element data).

#include <OdDb/OdDbEntity.h>

class OdDbMline : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbMline);

public:
    static constexpr const OdChar* kMarker = L"AcDbMline";
    OdDbMline();

    OdDbObjectId style() const;
    void setStyle(const OdDbObjectId& styleId);
    double scale() const;
    void setScale(double scale);
    int numVertices() const;
    // World position of vertex index (0 .. numVertices() - 1); others raise
    // OdError(eInvalidIndex).
    OdGePoint3d vertexAt(int index) const;

    // Vertices, segment and miter directions, normal, scale and the element parameters
    // follow a matrix that keeps shapes; any other is refused (eInvalidInput).
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // The vertices' box (the offset lines lie within scale of it).
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // Each element of its style along the vertices (with the breaks the data holds),
    // the caps and miters the style's flags ask for, and the style's fill.
    bool subWorldDraw(OdGiWorldDraw* pWd) const override;
};

using OdDbMlinePtr = OdSmartPtr<OdDbMline>;
