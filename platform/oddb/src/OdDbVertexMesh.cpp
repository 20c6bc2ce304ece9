#include <OdDb/OdDbVertexMesh.h>

#include "GeoVertexPoints.h"

OdResult OdDbVertexMesh::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    oddbgeo::transformVertices(*this, xform);
    notePartsMoved(xform);
    return eOk;
}

OdResult OdDbVertexMesh::getGeomExtents(OdGeExtents3d& extents) const
{
    return m_vertexExtents(*this, extents);
}
