// The grip the input-point manager holds and its reaction to a changed main
// selection (the grip and the selection go together).

#include <TqRenderBase/CTqInputPointManagerImpl.h>

void CTqInputPointManagerImpl::SetGripPoint(const GripPoint* grip)
{
    m_gripPoint = grip != nullptr ? std::make_unique<GripPoint>(*grip) : nullptr;
}

void CTqInputPointManagerImpl::UpdateOnMainSelectionChanged()
{
    // A grip whose object left the drawing cannot be held any longer.
    if (m_gripPoint != nullptr && (m_gripPoint->id.isNull() || m_gripPoint->id.isErased()))
        m_gripPoint.reset();
}
