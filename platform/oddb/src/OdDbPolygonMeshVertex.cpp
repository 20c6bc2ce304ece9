#include <OdDb/OdDbPolygonMeshVertex.h>

ODDB_DEFINE_MEMBERS(OdDbPolygonMeshVertex, OdDbVertex, L"VERTEX")

namespace
{
const OdDbFieldDef kPolygonMeshVertexPosition{OdDbPolygonMeshVertex::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kPolygonMeshVertexFlags{OdDbPolygonMeshVertex::kMarker, 70, 64};
const OdDbFieldTable s_polygonMeshVertexFields(OdDbPolygonMeshVertex::kMarker, {kPolygonMeshVertexPosition, kPolygonMeshVertexFlags});
} // namespace

OdDbPolygonMeshVertex::OdDbPolygonMeshVertex()
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbPolygonMeshVertex::position() const
{
    return fieldPoint(kPolygonMeshVertexPosition);
}

void OdDbPolygonMeshVertex::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPolygonMeshVertexPosition, position);
}

OdResult OdDbPolygonMeshVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d p = position();
    setPosition(p.transformBy(xform));
    return eOk;
}
