#include "documents/TqPolyFaceMeshVertex.h"

#include "documents/TqVertexRegistration.h"

namespace
{
CTqVertexRegistration& polyFaceMeshVertexRegistration()
{
    static CTqVertexRegistration s_registration;
    return s_registration;
}
} // namespace

ODRX_DEFINE_RTTI_MEMBERS(CTqPolyFaceMeshVertex, OdDbPolyFaceMeshVertex)

OdRxObjectPtr CTqPolyFaceMeshVertex::pseudoConstructor()
{
    // Database objects count their own references.
    return OdRxObjectPtr(static_cast<OdRxObject*>(new CTqPolyFaceMeshVertex), kOdRxObjAttach);
}

void CTqPolyFaceMeshVertex::rxInit()
{
    g_pDesc = polyFaceMeshVertexRegistration().Register(
        OdString(L"CTqPolyFaceMeshVertex"), OdString(L"AcDbPolyFaceMeshVertex"),
        OdDbPolyFaceMeshVertex::desc(), &CTqPolyFaceMeshVertex::pseudoConstructor);
}

void CTqPolyFaceMeshVertex::rxUninit()
{
    polyFaceMeshVertexRegistration().Unregister();
    g_pDesc = nullptr;
}
