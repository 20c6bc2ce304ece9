/*
 * Expands the shared vertex macro for the 2D class over OdDb2dVertex.
 */
#include "documents/Tq2dPolylineVertex.h"

#include "documents/TqVertexRegistration.h"

TQ_DEFINE_VERTEX_MEMBERS(CTq2dPolylineVertex, OdDb2dVertex, L"AcDb2dPolylineVertex")
