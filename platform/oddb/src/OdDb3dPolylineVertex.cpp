#include <OdDb/OdDb3dPolylineVertex.h>

ODDB_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, L"VERTEX")

namespace
{
const OdDbFieldDef kDb3dPolylineVertexPosition{OdDb3dPolylineVertex::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kDb3dPolylineVertexFlags{OdDb3dPolylineVertex::kMarker, 70, 32};
const OdDbFieldTable s_db3dPolylineVertexFields(OdDb3dPolylineVertex::kMarker, {kDb3dPolylineVertexPosition, kDb3dPolylineVertexFlags});
} // namespace

OdDb3dPolylineVertex::OdDb3dPolylineVertex()
{
    appendSubclassMarker(OdDbVertex::kMarker);
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDb3dPolylineVertex::position() const
{
    return fieldPoint(kDb3dPolylineVertexPosition);
}

void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position)
{
    setFieldPoint(kDb3dPolylineVertexPosition, position);
}

OdResult OdDb3dPolylineVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d p = position();
    setPosition(p.transformBy(xform));
    return eOk;
}
