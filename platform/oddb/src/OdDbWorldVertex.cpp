#include <OdDb/OdDb3dPolylineVertex.h>
#include <OdDb/OdDbPolyFaceMeshVertex.h>
#include <OdDb/OdDbPolygonMeshVertex.h>
#include <OdDb/OdDbWorldVertex.h>

namespace
{
OdDbFieldDef worldPositionField(const OdChar* marker)
{
    return {marker, 10, 0.0, 0.0, 0.0};
}

// The rows of each kind: the position and the kind's flags.
const OdDbFieldTable s_3dPolylineVertexFields(OdDb3dPolylineVertex::kMarker,
                                              {worldPositionField(OdDb3dPolylineVertex::kMarker),
                                               {OdDb3dPolylineVertex::kMarker, 70, 32}});
const OdDbFieldTable s_polygonMeshVertexFields(OdDbPolygonMeshVertex::kMarker,
                                               {worldPositionField(OdDbPolygonMeshVertex::kMarker),
                                                {OdDbPolygonMeshVertex::kMarker, 70, 64}});
const OdDbFieldTable
    s_polyFaceMeshVertexFields(OdDbPolyFaceMeshVertex::kMarker,
                               {worldPositionField(OdDbPolyFaceMeshVertex::kMarker),
                                {OdDbPolyFaceMeshVertex::kMarker, 70, 192}});
} // namespace

OdDbWorldVertex::OdDbWorldVertex(const OdChar* marker) : m_marker(marker)
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(marker);
}

OdGePoint3d OdDbWorldVertex::position() const
{
    return fieldPoint(worldPositionField(m_marker));
}

void OdDbWorldVertex::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(worldPositionField(m_marker), position);
}

OdResult OdDbWorldVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d p = position();
    setPosition(p.transformBy(xform));
    return eOk;
}
