#include "documents/Tq2dPolylineVertex.h"

#include "documents/TqVertexRegistration.h"

namespace
{
CTqVertexRegistration& tq2dPolylineVertexRegistration()
{
    static CTqVertexRegistration s_registration;
    return s_registration;
}
} // namespace

ODRX_DEFINE_RTTI_MEMBERS(CTq2dPolylineVertex, OdDb2dVertex)

OdRxObjectPtr CTq2dPolylineVertex::pseudoConstructor()
{
    // Database objects count their own references.
    return OdRxObjectPtr(static_cast<OdRxObject*>(new CTq2dPolylineVertex), kOdRxObjAttach);
}

void CTq2dPolylineVertex::rxInit()
{
    g_pDesc =
        tq2dPolylineVertexRegistration().Register(OdString(L"CTq2dPolylineVertex"), OdString(L"AcDb2dPolylineVertex"),
                                OdDb2dVertex::desc(), &CTq2dPolylineVertex::pseudoConstructor);
}

void CTq2dPolylineVertex::rxUninit()
{
    tq2dPolylineVertexRegistration().Unregister();
    g_pDesc = nullptr;
}
