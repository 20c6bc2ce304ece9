#include <OdDb/OdDbPolyFaceMeshVertex.h>

ODDB_DEFINE_MEMBERS(OdDbPolyFaceMeshVertex, OdDbVertex, L"VERTEX")

namespace
{
const OdDbFieldDef kPolyFaceMeshVertexPosition{OdDbPolyFaceMeshVertex::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kPolyFaceMeshVertexFlags{OdDbPolyFaceMeshVertex::kMarker, 70, 192};
const OdDbFieldTable s_polyFaceMeshVertexFields(OdDbPolyFaceMeshVertex::kMarker, {kPolyFaceMeshVertexPosition, kPolyFaceMeshVertexFlags});
} // namespace

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex()
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbPolyFaceMeshVertex::position() const
{
    return fieldPoint(kPolyFaceMeshVertexPosition);
}

void OdDbPolyFaceMeshVertex::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kPolyFaceMeshVertexPosition, position);
}

OdResult OdDbPolyFaceMeshVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d p = position();
    setPosition(p.transformBy(xform));
    return eOk;
}
