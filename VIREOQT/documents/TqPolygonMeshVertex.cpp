/*
 * Supplies the vertex class's run-time descriptor, creation function, rxInit and rxUninit.
 */
#include "documents/TqPolygonMeshVertex.h"

#include "documents/TqVertexRegistration.h"

TQ_DEFINE_VERTEX_MEMBERS(CTqPolygonMeshVertex, OdDbPolygonMeshVertex, L"AcDbPolygonMeshVertex")
