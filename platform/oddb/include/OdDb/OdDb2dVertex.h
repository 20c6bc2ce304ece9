#pragma once
// VERTEX of a 2D polyline ("AcDbVertex", "AcDb2dVertex" sections: 10 position in
// the polyline's object system, 40/41 start and end widths, 42 bulge, 70 flags: 1
// curve-fit, 8 spline-fit, 16 spline control point).

#include <OdDb/OdDbVertex.h>

namespace OdDb
{
enum Vertex2dType
{
    k2dVertex = 0,
    k2dSplineCtlVertex = 1,
    k2dSplineFitVertex = 2,
    k2dCurveFitVertex = 3
};
} // namespace OdDb

class OdDb2dVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDb2dVertex);

public:
    static constexpr const OdChar* kMarker = L"AcDb2dVertex";
    OdDb2dVertex();

    // Object coordinates of the owning polyline (z is its elevation).
    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double startWidth() const;
    void setStartWidth(double width);
    double endWidth() const;
    void setEndWidth(double width);
    double bulge() const;
    void setBulge(double bulge);
    OdDb::Vertex2dType vertexType() const;
    void setVertexType(OdDb::Vertex2dType type);
};

using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
