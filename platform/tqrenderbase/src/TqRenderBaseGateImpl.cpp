#include <TqRenderBase/CTqRenderBaseGateImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include "RenderBaseState.h"

#include <vector>

CTqRenderBaseGateImpl::CTqRenderBaseGateImpl()
{
    tqrenderbase::state().gates.push_back(this);
}

CTqRenderBaseGateImpl::~CTqRenderBaseGateImpl()
{
    std::erase(tqrenderbase::state().gates, this);
}

CTqSelectionSet* CTqRenderBaseGateImpl::CreateSelectionSet(CTqDocument* document, bool bFirstFlag,
                                                           bool bSecondFlag)
{
    // The caller takes over the new set's one reference.
    return new CTqSelectionSetImplPrivate(document, bFirstFlag, bSecondFlag);
}

CTqRenderBaseGate* GetTqRenderBaseGate()
{
    const auto& gates = tqrenderbase::state().gates;
    return gates.empty() ? nullptr : gates.back();
}
