#include "app/TqVIREOQTGateImpl.h"

#include "customization/TqUIWorkspaceImpl.h"

#include <OdDb/OdDbEntity.h>

CTqVIREOQTGateImpl g_VIREOQTImpl;

namespace
{
constexpr int kVIREOQTGateImplFailed = -5001;
} // namespace

CTqVIREOQTGateImpl::CTqVIREOQTGateImpl()
{
    SetTqVIREOQTGate(this);
}

CTqVIREOQTGateImpl::~CTqVIREOQTGateImpl()
{
    SetTqVIREOQTGate(nullptr);
}

int CTqVIREOQTGateImpl::GetNoteEditor(OdEdCommandContext*, OdSmartPtr<OdDbEntity>&, int, int,
                                      const CTqString&, std::vector<CTqTracker*>*,
                                      const OdGePlane*, bool)
{
    return kVIREOQTGateImplFailed;
}

void CTqVIREOQTGateImpl::SetWorkspaceFileName(CTqUIWorkspace* workspace,
                                              const CTqString& fileName)
{
    if (auto* impl = dynamic_cast<CTqUIWorkspaceImpl*>(workspace))
        impl->SetFileName(fileName);
}

CTqString CTqVIREOQTGateImpl::GetWorkspaceFileName(CTqUIWorkspace* workspace)
{
    const auto* impl = dynamic_cast<const CTqUIWorkspaceImpl*>(workspace);
    return impl != nullptr ? impl->GetFileName() : CTqString(L"");
}
