/*
 * Expands one shared macro for the class, its library base and a class name.
 */
#include "documents/TqPolyFaceMeshVertex.h"

#include "documents/TqVertexRegistration.h"

TQ_DEFINE_VERTEX_MEMBERS(CTqPolyFaceMeshVertex, OdDbPolyFaceMeshVertex, L"AcDbPolyFaceMeshVertex")
