// The grip the input-point manager holds and its reaction to a changed main
// selection (the grip and the selection go together).

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QWidget>

#include <cmath>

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

void CTqInputPointManagerImpl::FollowGripUnderCursor()
{
    if (IsPending())
        return;
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document);
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    const GripPoint* before = m_gripPoint.get();
    std::unique_ptr<GripPoint> found;
    if (device != nullptr && host != nullptr)
    {
        const double reach = host->getGRIPSIZE();
        const OdGePoint2d& pixel = m_hitTestInfo.GetScreenPoint();
        for (const CTqDisplayDeviceImpl::Grip& grip : device->GetGrips())
            if (std::abs(grip.screen.x - pixel.x) <= reach &&
                std::abs(grip.screen.y - pixel.y) <= reach)
            {
                found = std::make_unique<GripPoint>(GripPoint{grip.id, grip.point});
                break;
            }
    }
    const bool changed = (before == nullptr) != (found == nullptr) ||
                         (before != nullptr && (before->id != found->id ||
                                                !before->point.isEqualTo(found->point)));
    m_gripPoint = std::move(found);
    if (changed && device != nullptr && device->GetDisplayContext() != nullptr)
        device->GetDisplayContext()->update();
}
