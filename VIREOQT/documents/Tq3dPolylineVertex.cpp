#include "documents/Tq3dPolylineVertex.h"

#include "documents/TqVertexRegistration.h"

namespace
{
CTqVertexRegistration& tq3dPolylineVertexRegistration()
{
    static CTqVertexRegistration s_registration;
    return s_registration;
}
} // namespace

ODRX_DEFINE_RTTI_MEMBERS(CTq3dPolylineVertex, OdDb3dPolylineVertex)

OdRxObjectPtr CTq3dPolylineVertex::pseudoConstructor()
{
    // Database objects count their own references.
    return OdRxObjectPtr(static_cast<OdRxObject*>(new CTq3dPolylineVertex), kOdRxObjAttach);
}

void CTq3dPolylineVertex::rxInit()
{
    g_pDesc = tq3dPolylineVertexRegistration().Register(
        OdString(L"CTq3dPolylineVertex"), OdString(L"AcDb3dPolylineVertex"),
        OdDb3dPolylineVertex::desc(), &CTq3dPolylineVertex::pseudoConstructor);
}

void CTq3dPolylineVertex::rxUninit()
{
    tq3dPolylineVertexRegistration().Unregister();
    g_pDesc = nullptr;
}
