/*
 * Expands the shared vertex macro for the 3D class over OdDb3dPolylineVertex.
 */
#include "documents/Tq3dPolylineVertex.h"

#include "documents/TqVertexRegistration.h"

TQ_DEFINE_VERTEX_MEMBERS(CTq3dPolylineVertex, OdDb3dPolylineVertex, L"AcDb3dPolylineVertex")
