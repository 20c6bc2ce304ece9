#include "documents/TqPolygonMeshVertex.h"

#include "documents/TqVertexRegistration.h"

namespace
{
CTqVertexRegistration& polygonMeshVertexRegistration()
{
    static CTqVertexRegistration s_registration;
    return s_registration;
}
} // namespace

ODRX_DEFINE_RTTI_MEMBERS(CTqPolygonMeshVertex, OdDbPolygonMeshVertex)

OdRxObjectPtr CTqPolygonMeshVertex::pseudoConstructor()
{
    // Database objects count their own references.
    return OdRxObjectPtr(static_cast<OdRxObject*>(new CTqPolygonMeshVertex), kOdRxObjAttach);
}

void CTqPolygonMeshVertex::rxInit()
{
    g_pDesc = polygonMeshVertexRegistration().Register(
        OdString(L"CTqPolygonMeshVertex"), OdString(L"AcDbPolygonMeshVertex"),
        OdDbPolygonMeshVertex::desc(), &CTqPolygonMeshVertex::pseudoConstructor);
}

void CTqPolygonMeshVertex::rxUninit()
{
    polygonMeshVertexRegistration().Unregister();
    g_pDesc = nullptr;
}
