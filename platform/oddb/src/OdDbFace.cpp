#include <OdDb/OdDbFace.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoCorners.h"

ODDB_DEFINE_MEMBERS(OdDbFace, OdDbEntity, L"3DFACE")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kFaceFlags{OdDbFace::kMarker, 70, 0};
const OdDbFieldTable s_faceFields(OdDbFace::kMarker, {{OdDbFace::kMarker, 10, 0.0, 0.0, 0.0},
                                                  {OdDbFace::kMarker, 11, 0.0, 0.0, 0.0},
                                                  {OdDbFace::kMarker, 12, 0.0, 0.0, 0.0},
                                                  {OdDbFace::kMarker, 13, 0.0, 0.0, 0.0},
                                                  kFaceFlags});

OdInt64 edgeBit(OdUInt16 index)
{
    if (index > 3)
        throw OdError(eInvalidIndex);
    return OdInt64(1) << index;
}

} // namespace

OdDbFace::OdDbFace()
{
    appendSubclassMarker(kMarker);
}

void OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const
{
    point = cornerAt(*this, kMarker, index, nullptr);
}

void OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point)
{
    setCornerAt(*this, kMarker, index, point, nullptr);
}

bool OdDbFace::isEdgeVisibleAt(OdUInt16 index) const
{
    return (fieldInt(kFaceFlags) & edgeBit(index)) == 0;
}

void OdDbFace::makeEdgeInvisibleAt(OdUInt16 index)
{
    setFieldInt(kFaceFlags, fieldInt(kFaceFlags) | edgeBit(index));
}

void OdDbFace::makeEdgeVisibleAt(OdUInt16 index)
{
    setFieldInt(kFaceFlags, fieldInt(kFaceFlags) & ~edgeBit(index));
}

OdResult OdDbFace::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    transformCorners(*this, kMarker, xform, nullptr, nullptr);
    return eOk;
}

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const
{
    return cornerExtents(*this, kMarker, nullptr, extents);
}

OdResult OdDbFace::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(distinctCorners(*this, kMarker, nullptr));
    return eOk;
}

OdResult OdDbFace::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker, const OdGePoint3d&,
                                  const OdGePoint3d&, const OdGeMatrix3d&,
                                  OdGePoint3dArray& snapPoints) const
{
    if (osnapMode == OdDb::kOsModeEnd)
        snapPoints.append(distinctCorners(*this, kMarker, nullptr));
    return eOk;
}

// Each visible edge on its own; a triangle's repeated corner gives no edge.
bool OdDbFace::subWorldDraw(OdGiWorldDraw* pWd) const
{
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i)
        getVertexAt(i, corners[i]);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
        const OdGePoint3d edge[2] = {corners[i], corners[(i + 1) % 4]};
        if (isEdgeVisibleAt(i) && !edge[0].isEqualTo(edge[1]))
            pWd->geometry().polyline(2, edge, nullptr, OdGsMarker(i + 1));
    }
    return true;
}
