#include <TqRenderBase/CTqRenderBaseGateImpl.h>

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

CTqSelectionSet* CTqRenderBaseGateImpl::CreateSelectionSet(CTqDocument*, bool, bool)
{
    return nullptr;
}

CTqRenderBaseGate* GetTqRenderBaseGate()
{
    const auto& gates = tqrenderbase::state().gates;
    return gates.empty() ? nullptr : gates.back();
}
